/*
 * Checks the device listing that the relumo service builds, using the running machine: the root,
 * disk and partition tree, the facts taken from the mount table, and loop devices made from fresh
 * images. Listing creates a service and then its list, and frees them in the reverse order.
 * Partition finds a partition by its device path two levels below the root. The mount table
 * parser, the sysfs name helpers and DeviceForDisk are also tested alone, with a temporary table
 * and fixed names. The loop device tests skip where no loop device can be attached or mounted.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "cdr/block_device_sysfs.h"
#include "cdr/device_group.h"
#include "cdr/loop_device.h"
#include "cdr/mount_table.h"
#include "cdr/mounted_volumes.h"
#include "cdr/relumo_service.h"
#include "support/image_builder.h"

namespace {

// Members are initialized in declaration order, so the service exists before GetDeviceList is
// called on it; the destructor frees the list before the service.
struct Listing {
  RelumoService* service = CreateRelumoService();
  sPodDir* root = service->GetDeviceList(service, kRecoveryPhoto);
  ~Listing() {
    service->FreeDeviceList(root);
    FreeRelumoService(service);
  }
  // Searches only the second level, the partitions under each disk, and compares whole path
  // strings. It returns nullptr when no partition has that path, so callers assert before
  // dereferencing.
  const sPodDir* Partition(const std::string& path) const {
    for (const sPodDir* d = root->first_child; d != nullptr; d = d->next)
      for (const sPodDir* p = d->first_child; p != nullptr; p = p->next)
        if (path == p->path) return p;
    return nullptr;
  }
};

// Passes any string without a lower-case letter, including digits, signs and an empty string. The
// cast keeps bytes above 127 from reaching islower as negative values.
bool UpperCase(const char* s) {
  for (; *s != '\0'; ++s)
    if (islower(static_cast<unsigned char>(*s))) return false;
  return true;
}

// Gives 0 when stat fails or the path is not a block special file; the tests use 0 to mean "no
// block device".
dev_t DeviceNumber(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISBLK(st.st_mode) ? st.st_rdev : 0;
}

}  // namespace

// Whatever this machine has mounted lists without error, as a well-formed tree.
TEST(GetDeviceList, ListsThisMachineAsAWellFormedTree) {
  Listing listing;
  ASSERT_NE(listing.root, nullptr);
  EXPECT_EQ(listing.service->device_list, listing.root);
  EXPECT_STREQ(listing.root->name, "root");
  EXPECT_EQ(listing.root->parent, nullptr);
  // Device numbers are gathered across all disks, so a partition listed twice, even under two
  // different disks, fails the insert below.
  std::set<dev_t> seen;
  for (const sPodDir* d = listing.root->first_child; d != nullptr; d = d->next) {
    EXPECT_EQ(d->parent, listing.root);
    EXPECT_STREQ(d->dir, "/dev/");
    EXPECT_EQ(std::string(d->path), std::string("/dev/") + d->name);
    EXPECT_EQ(d->scan_holder, nullptr);
    // Every listed disk must have at least one partition.
    ASSERT_NE(d->first_child, nullptr) << d->path;
    for (const sPodDir* p = d->first_child; p != nullptr; p = p->next) {
      EXPECT_EQ(p->parent, d);
      ASSERT_NE(p->name, nullptr);
      ASSERT_NE(p->dir, nullptr);
      ASSERT_NE(p->file_type_name, nullptr);
      EXPECT_TRUE(UpperCase(p->file_type_name)) << p->file_type_name;
      EXPECT_TRUE(p->is_readonly == 0 || p->is_readonly == 1);
      EXPECT_EQ(p->is_removable, d->is_removable);
      EXPECT_EQ(p->first_child, nullptr);
      dev_t number = DeviceNumber(p->path);
      EXPECT_NE(number, 0u) << p->path;
      // Each block device once, under the disk it lies on.
      EXPECT_TRUE(seen.insert(number).second) << p->path;
      EXPECT_EQ(ParentDiskName(BlockDeviceName(number)), d->name);
    }
  }
}

// Every mounted block device of the mount table is there, with its mount's facts.
TEST(GetDeviceList, ListsEveryMountedBlockDevice) {
  std::vector<MountEntry> mounts;
  // The table is read before the listing is built, so a mount that appears in between is listed
  // but not checked.
  ASSERT_TRUE(ReadMountTable(kMountTablePath, &mounts));
  Listing listing;
  ASSERT_NE(listing.root, nullptr);
  std::set<dev_t> checked;
  for (const MountEntry& m : mounts) {
    dev_t number = DeviceNumber(m.source);
    // Sources such as proc have no block device number and are skipped, as are devices that
    // IsListableBlockDevice rejects.
    if (number == 0 || !IsListableBlockDevice(BlockDeviceName(number))) continue;
    // A device mounted at several points is checked only once, against its first entry in table
    // order, so p->dir must equal that first mount point.
    if (!checked.insert(number).second) continue;
    const sPodDir* p = listing.Partition(m.source);
    ASSERT_NE(p, nullptr) << m.source;
    EXPECT_EQ(m.mount_point, p->dir);
    // The listing shows the mount type through FileSystemTypeName, for example vfat as VFAT.
    EXPECT_EQ(FileSystemTypeName(m.type), p->file_type_name);
    EXPECT_GT(p->size, 0u);
    EXPECT_LE(p->free_size, p->size);
    EXPECT_GT(p->block_size, 0u);
  }
}

TEST(GetDeviceList, ImagesAppendToTheListing) {
  ImageBuilder b;
  b.Fill(4096);
  std::string image = b.Write(TempPath("listed.img"));
  Listing listing;
  ASSERT_NE(listing.root, nullptr);
  // This is nullptr when the machine lists no disk.
  sPodDir* before = listing.root->last_child;
  // Adding the same path twice gives two separate devices, each appended after the current last
  // child.
  sPodDir* first = AddDeviceAndPartition(listing.root, image.c_str());
  sPodDir* second = AddDeviceAndPartition(listing.root, image.c_str());
  EXPECT_EQ(first->prev, before);
  EXPECT_EQ(listing.root->last_child, second);
  EXPECT_EQ(second->prev, first);
}

TEST(DeviceForDisk, GroupsPartitionsOfOneDiskUnderOneDevice) {
  DeviceGroup group;
  group.root = NewPodDir(nullptr, "root");
  sPodDir* sdb = DeviceForDisk(&group, "sdb");
  sPodDir* sdc = DeviceForDisk(&group, "sdc");
  // A second request for sdb returns the existing record instead of appending a duplicate, so the
  // root keeps two children.
  EXPECT_EQ(DeviceForDisk(&group, "sdb"), sdb);
  EXPECT_EQ(group.root->first_child, sdb);
  EXPECT_EQ(group.root->last_child, sdc);
  EXPECT_STREQ(sdb->name, "sdb");
  EXPECT_STREQ(sdb->path, "/dev/sdb");
  EXPECT_STREQ(sdb->dir, "/dev/");
  FreeDeviceList(group.root);
}

TEST(ReadMountTable, ReadsEntriesInOrderWithEscapedNames) {
  std::string path = TempPath("mounts");
  // \040 is the mount table's octal escape for a space. The proc line has no block device but is
  // still kept as an entry, which makes three.
  std::ofstream(path) << "/dev/sdb1 /media/My\\040Card vfat rw 0 0\n"
                         "proc /proc proc rw 0 0\n"
                         "/dev/sdb2 /media/b exfat ro 0 0\n";
  std::vector<MountEntry> entries;
  ASSERT_TRUE(ReadMountTable(path.c_str(), &entries));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].source, "/dev/sdb1");
  EXPECT_EQ(entries[0].mount_point, "/media/My Card");
  EXPECT_EQ(entries[0].type, "vfat");
  EXPECT_EQ(entries[2].source, "/dev/sdb2");
  std::vector<MountEntry> none;
  EXPECT_FALSE(ReadMountTable(TempPath("no-such-table").c_str(), &none));
}

TEST(SysfsNames, RamZramAndDetachedLoopDevicesAreNotListable) {
  EXPECT_FALSE(IsListableBlockDevice("ram0"));
  EXPECT_FALSE(IsListableBlockDevice("zram0"));
  EXPECT_FALSE(IsListableBlockDevice("loop-that-does-not-exist"));
  // A name that contains a path part is rejected. ParentDiskName returns a name it cannot resolve
  // unchanged.
  EXPECT_FALSE(IsListableBlockDevice("../vda"));
  EXPECT_EQ(ParentDiskName("no-such-device"), "no-such-device");
}

// A card whose file system is not mounted is listed all the same, from sysfs.
TEST(GetDeviceList, ListsAnUnmountedCardWithItsLabelAndType) {
  std::string image = TempPath("card.img");
  // mkfs.vfat -C creates the image file itself with 4096 blocks of 1 KiB and the label PHOTOCARD;
  // that label becomes the partition's name.
  ASSERT_TRUE(RunCommand("mkfs.vfat -C -n PHOTOCARD '" + image + "' 4096"));
  LoopDevice loop(image);
  if (!loop.attached()) GTEST_SKIP() << "no loop device can be attached here";
  Listing listing;
  ASSERT_NE(listing.root, nullptr);
  const sPodDir* p = listing.Partition(loop.device());
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "PHOTOCARD");
  EXPECT_STREQ(p->file_type_name, "VFAT");
  EXPECT_STREQ(p->dir, "");
  // 4096 * 1024 = 4194304 bytes. The card is unmounted, so dir is empty and free_size is 0.
  EXPECT_EQ(p->size, 4096u * 1024);
  EXPECT_EQ(p->free_size, 0u);
  EXPECT_EQ(p->block_size, 512u);
  // The loop device itself is the parent disk; name() is the device path after its last slash.
  EXPECT_STREQ(p->parent->name, loop.name().c_str());
  ASSERT_NE(p->partition_holder, nullptr);
  std::vector<unsigned char> bytes = ReadWholeFile(image);
  unsigned char first[512];
  // The copy handle must start at offset 0, so its first sector equals the image's first 512
  // bytes.
  ASSERT_EQ(fread(first, 1, sizeof first, p->partition_holder), sizeof first);
  EXPECT_EQ(std::vector<unsigned char>(first, first + 512),
            std::vector<unsigned char>(bytes.begin(), bytes.begin() + 512));
}

TEST(GetDeviceList, ListsAMountedVolumeOnceWithItsMountFacts) {
  std::string image = TempPath("mounted.img");
  // truncate makes an 8 MiB file, and mkfs.ext4 then writes a file system labelled HOLIDAY into
  // it.
  if (!RunCommand("truncate -s 8M '" + image + "' && mkfs.ext4 -q -L HOLIDAY '" + image + "'"))
    GTEST_SKIP() << "mkfs.ext4 is not installed";
  LoopDevice loop(image);
  if (!loop.attached() || !loop.Mount(TempPath("mounted")))
    GTEST_SKIP() << "no loop device can be mounted here";
  Listing listing;
  ASSERT_NE(listing.root, nullptr);
  const sPodDir* p = listing.Partition(loop.device());
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "HOLIDAY");
  EXPECT_STREQ(p->file_type_name, "EXT4");
  // Mounted, so dir is the mount point and free space is measured; the fresh file system is
  // writable.
  EXPECT_EQ(std::string(p->dir), TempPath("mounted"));
  EXPECT_GT(p->free_size, 0u);
  EXPECT_EQ(p->is_readonly, 0);
  // No second partition record for this device follows under its loop disk.
  EXPECT_EQ(p->next, nullptr);
}
