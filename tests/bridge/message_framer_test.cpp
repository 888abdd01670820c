/*
 * Checks how MessageFramer cuts a byte stream into command units across any read boundaries, and
 * how the unit helpers split text, match command names and extract payloads. JSON payloads end
 * where their JSON closes, so braces and quotes inside strings do not end them. Text payloads end
 * where the next "COMMAND:" begins or where a read ends with a brace. Bytes outside any unit, and
 * anything after a NUL in a read, are discarded. An unfinished unit is dropped when the stream
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/command_names.h"
#include "bridge/message_framer.h"
#include "bridge/message_units.h"
#include "bridge/receive_loop.h"

namespace {

// Feeds the reads one after another as the helper's receive loop does.
std::vector<std::string> Frame(const std::vector<std::string>& reads, size_t* dropped = nullptr) {
  MessageFramer framer;
  InitMessageFramer(&framer, JsonPayloadCommands());
  std::vector<std::string> units;
  for (const std::string& read : reads) FramerAppend(&framer, read.data(), read.size(), &units);
  // FramerDropPending returns the number of bytes of an unfinished unit, which tests receive
  // through dropped.
  size_t left = FramerDropPending(&framer);
  if (dropped != nullptr) *dropped = left;
  return units;
}

// The path holds "}{" and an escaped quote, so a framer that counted raw braces or stopped at the
// first quote would cut this unit in the wrong place.
const std::string kFile =
    "COMMAND:RecoverySelectedFile:{\"name\":\"8.jpg\",\"dir\":\"\",\"path\":\"/o/x}{\\\"\","
    "\"offset\":4096,\"size\":10,\"block_size\":512}";

}  // namespace

TEST(MessageFramer, JsonUnitCutAfterAnInnerBraceWaitsForItsEnd) {
  // The cut falls just after the first '}', inside the path string.
  size_t cut = kFile.find('}') + 1;
  std::vector<std::string> units = Frame({kFile.substr(0, cut), kFile.substr(cut)});
  EXPECT_EQ(units, std::vector<std::string>{kFile});
}

TEST(MessageFramer, EveryCutOfTwoUnitsGivesTheSameUnits) {
  std::string stream = "junk" + kFile + "COMMAND:PauseSearch:{3}" + kFile;
  std::vector<std::string> expected = {kFile, "COMMAND:PauseSearch:{3}", kFile};
  // Cuts range from 0 to the full length, so an empty first read and an empty second read are both
  // tested; the leading "junk" never becomes a unit.
  for (size_t cut = 0; cut <= stream.size(); ++cut)
    EXPECT_EQ(Frame({stream.substr(0, cut), stream.substr(cut)}), expected) << cut;
}

TEST(MessageFramer, TextUnitsEndWithAReadEndingInABrace) {
  std::vector<std::string> units =
      Frame({"COMMAND:FreeSubPodDir:{/img/a\"b{c}:d.img}COMMAND:FindRecoveryDirList:{1:/img/a",
             "\"b{c}:d.img}"});
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], "COMMAND:FreeSubPodDir:{/img/a\"b{c}:d.img}");
  EXPECT_EQ(units[1], "COMMAND:FindRecoveryDirList:{1:/img/a\"b{c}:d.img}");
  // BraceText strips only the outer braces and keeps the inner quote, braces and colon.
  EXPECT_EQ(BraceText(UnitPayload(units[0], MatchCommand(units[0]))), "/img/a\"b{c}:d.img");
}

TEST(MessageFramer, ReadOfExactly4096BytesEndingInABraceIsOneUnit) {
  std::string unit = "COMMAND:AddDeviceAndPartition:{";
  // 31 bytes of prefix, 4064 'a' and the closing brace make exactly 4096 bytes.
  unit += std::string(4096 - unit.size() - 1, 'a') + "}";
  EXPECT_EQ(Frame({unit}), std::vector<std::string>{unit});
}

TEST(MessageFramer, TruncatedJsonEndsWhereTheNextUnitBegins) {
  std::vector<std::string> units =
      Frame({"COMMAND:PreviewSelectedFile:{\"name\":\"x", "COMMAND:GetDeviceList:{}"});
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], "COMMAND:PreviewSelectedFile:{\"name\":\"x");
  EXPECT_EQ(units[1], "COMMAND:GetDeviceList:{}");
}

TEST(MessageFramer, UnfinishedUnitIsDroppedWhenTheStreamEnds) {
  size_t dropped = 0;
  EXPECT_TRUE(Frame({kFile.substr(0, 60)}, &dropped).empty());
  EXPECT_EQ(dropped, 60u);
  // Text with a brace but no command prefix gives no unit and leaves nothing pending.
  EXPECT_TRUE(Frame({"random bytes without a unit}"}, &dropped).empty());
  EXPECT_EQ(dropped, 0u);
}

TEST(MessageFramer, BytesAfterANulInARead) {
  std::string read = std::string("COMMAND:GetDeviceList:{}") + '\0' + "COMMAND:StopSearch:{9}";
  EXPECT_EQ(Frame({read}), std::vector<std::string>{"COMMAND:GetDeviceList:{}"});
}

TEST(MessageFramer, PrefixCutByTheTransportIsFound) {
  // The leading "xx" is dropped, and the prefix split as "COMM" and "AND:" is joined across the
  // two reads.
  EXPECT_EQ(Frame({"xxCOMM", "AND:StopSearch:{2}"}),
            std::vector<std::string>{"COMMAND:StopSearch:{2}"});
}

TEST(MessageUnits, TwoUnitsInOneTextAreHandledInOrder) {
  std::vector<std::string_view> units =
      SplitUnits("noiseCOMMAND:FreeSubPodDir:{/dev/sdb1}COMMAND:FindRecoveryDirList:{1:/dev/sdb1}");
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(MatchCommand(units[0]), kFreeSubPodDir);
  EXPECT_EQ(BraceText(UnitPayload(units[0], kFreeSubPodDir)), "/dev/sdb1");
  EXPECT_EQ(MatchCommand(units[1]), kFindRecoveryDirList);
  EXPECT_EQ(BraceText(UnitPayload(units[1], kFindRecoveryDirList)), "1:/dev/sdb1");
}

TEST(MessageUnits, NamesAndPayloads) {
  EXPECT_EQ(MatchCommand("COMMAND:kRecoverySelectedFileBegin:{4}"), kRecoverySelectedFileBegin);
  EXPECT_EQ(MatchCommand("COMMAND:RecoverySelectedFile:{}"), kRecoverySelectedFile);
  EXPECT_EQ(MatchCommand("COMMAND:Unknown:{}"), kUnknownCommand);
  // A bare prefix with no name counts as unknown; a unit without a brace has an empty payload, and
  // a lone brace has empty brace text.
  EXPECT_EQ(MatchCommand("COMMAND:"), kUnknownCommand);
  EXPECT_EQ(UnitPayload("COMMAND:StopSearch", kStopSearch), "");
  EXPECT_EQ(BraceText("{"), "");
  EXPECT_EQ(BraceText("}"), "");
}
