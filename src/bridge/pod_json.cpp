/*
 * Converts folder and file records to JSON text with rapidjson, and parses a file object back into
 * a record. Folders are written recursively: each object gets its scalar members and, when it has
 * children, a "children_dir" array built by walking the sibling list through next. Parsing checks
 * every member's presence and type before allocating, so a rejected object allocates nothing.
 */
#include "bridge/pod_json.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

using rapidjson::Document;
using rapidjson::StringRef;
using rapidjson::Value;

static Value text_value(const char* s, Document::AllocatorType& allocator) {
  // A null string is written as "", so every member is present; the allocator copies the text.
  return Value(s != nullptr ? s : "", allocator);
}

static std::string serialise(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

void CopyPodDirToJsonObject(const sPodDir* dir, Value* object,
                            Document::AllocatorType& allocator) {
  object->AddMember("name", text_value(dir->name, allocator), allocator);
  object->AddMember("dir", text_value(dir->dir, allocator), allocator);
  object->AddMember("path", text_value(dir->path, allocator), allocator);
  // Sizes are widened to uint64 so they are written as unsigned integers.
  object->AddMember("free_size", Value(static_cast<uint64_t>(dir->free_size)), allocator);
  object->AddMember("size", Value(static_cast<uint64_t>(dir->size)), allocator);
  object->AddMember("block_size", Value(static_cast<uint64_t>(dir->block_size)), allocator);
  object->AddMember("file_type_name", text_value(dir->file_type_name, allocator), allocator);
  object->AddMember("is_readonly", Value(dir->is_readonly), allocator);
  object->AddMember("is_removable", Value(dir->is_removable), allocator);
}

static void add_children(const sPodDir* dir, Value* object, Document::AllocatorType& allocator) {
  // A folder without children gets no "children_dir" member at all, rather than an empty array.
  if (dir->first_child == nullptr) return;
  Value children(rapidjson::kArrayType);
  // The recursion goes as deep as the folder tree.
  GetBrotherPodDirJsonValue(dir->first_child, &children, allocator);
  object->AddMember("children_dir", children, allocator);
}

// Follows next from first; each child list is walked the same way through add_children.
void GetBrotherPodDirJsonValue(const sPodDir* first, Value* array,
                               Document::AllocatorType& allocator) {
  for (const sPodDir* dir = first; dir != nullptr; dir = dir->next) {
    Value object(rapidjson::kObjectType);
    CopyPodDirToJsonObject(dir, &object, allocator);
    add_children(dir, &object, allocator);
    array->PushBack(object, allocator);
  }
}

std::string ConvertPodDirToJson(const sPodDir* dir) {
  Document document(rapidjson::kObjectType);
  // The document itself is the root object, so the top folder's members sit at the top level
  // rather than inside an array.
  CopyPodDirToJsonObject(dir, &document, document.GetAllocator());
  add_children(dir, &document, document.GetAllocator());
  return serialise(document);
}

std::string ConvertPodFileToJson(const sPodFile* file) {
  Document document(rapidjson::kObjectType);
  Document::AllocatorType& allocator = document.GetAllocator();
  document.AddMember("name", text_value(file->name, allocator), allocator);
  document.AddMember("dir", text_value(file->dir, allocator), allocator);
  document.AddMember("path", text_value(file->path, allocator), allocator);
  document.AddMember("offset", Value(static_cast<uint64_t>(file->offset)), allocator);
  document.AddMember("size", Value(static_cast<uint64_t>(file->size)), allocator);
  document.AddMember("block_size", Value(file->block_size), allocator);
  return serialise(document);
}

// A string member without embedded NULs, which would silently shorten a path.
static const Value* string_member(const Value& object, const char* key) {
  Value::ConstMemberIterator it = object.FindMember(key);
  if (it == object.MemberEnd() || !it->value.IsString()) return nullptr;
  if (strlen(it->value.GetString()) != it->value.GetStringLength()) return nullptr;
  return &it->value;
}

static const Value* uint64_member(const Value& object, const char* key) {
  Value::ConstMemberIterator it = object.FindMember(key);
  // IsUint64 rejects negative numbers, fractions and strings, so -1 or 1.5 fails.
  if (it == object.MemberEnd() || !it->value.IsUint64()) return nullptr;
  return &it->value;
}

static char* copy_if_set(const Value& text) {
  // An empty string becomes a null field, the reverse of text_value writing null as "".
  return text.GetStringLength() > 0 ? PodStrdup(text.GetString()) : nullptr;
}

sPodFile* ConvertJsonToPodFile(const char* text) {
  if (text == nullptr) return nullptr;
  Document document;
  document.Parse(text);
  // A root that is not an object, such as an array or a number, is rejected.
  if (document.HasParseError() || !document.IsObject()) return nullptr;
  const Value* name = string_member(document, "name");
  const Value* dir = string_member(document, "dir");
  const Value* path = string_member(document, "path");
  const Value* offset = uint64_member(document, "offset");
  const Value* size = uint64_member(document, "size");
  const Value* block_size = uint64_member(document, "block_size");
  if (!name || !dir || !path || !offset || !size || !block_size) return nullptr;
  // block_size must fit the int32 field, and a larger value is rejected rather than truncated.
  if (block_size->GetUint64() > INT32_MAX) return nullptr;
  // NewPodFile(nullptr) gives a record linked to nothing; its fields are then filled from the
  // checked members.
  sPodFile* file = NewPodFile(nullptr);
  if (file == nullptr) return nullptr;
  file->name = copy_if_set(*name);
  file->dir = copy_if_set(*dir);
  file->path = copy_if_set(*path);
  file->offset = offset->GetUint64();
  file->size = size->GetUint64();
  file->block_size = static_cast<int32_t>(block_size->GetUint64());
  return file;
}

// Releases only the three string fields and the record itself.
void FreeConvertedPodFile(sPodFile* file) {
  if (file == nullptr) return;
  free(file->name);
  free(file->dir);
  free(file->path);
  free(file);
}
