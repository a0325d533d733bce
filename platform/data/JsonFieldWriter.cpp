/*
 * Builds a JSON tree from the fields a source visits, in forms that JsonFieldReader accepts. Slot
 * picks the place for each value in the innermost frame, and BeginRecord and BeginList push a
 * frame that points straight at the new node inside the tree. Closing one therefore only pops the
 * frame, and Result holds the finished tree once all are closed.
 */
#include "platform/data/JsonFieldWriter.h"

#include <charconv>
#include <cstdlib>

namespace qv {

namespace {

using nlohmann::json;

// Each number goes through FloatJson, so vector components get the same short form as single
// floats.
json Floats(std::initializer_list<float> values) {
    json array = json::array();
    for (float v : values) array.push_back(JsonFieldWriter::FloatJson(v));
    return array;
}

}  // namespace

// The bottom frame points at the member _root, so it is valid only while this writer stays at its
// address.
JsonFieldWriter::JsonFieldWriter(ObjectRefEncoder* refs) : _refs(refs) { _frames.push_back(Frame{&_root}); }

json JsonFieldWriter::FloatJson(float value) {
    // A float widened to double prints as 0.10000000149011612; going through the float's shortest
    // decimal form writes 0.1, which reads back as the same float.
    char text[32];
    // to_chars writes no terminator, so one byte is kept back for the zero that strtod needs. 1.0f
    // becomes "1" here but is stored as a double, which is why it is still printed as 1.0.
    auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return json(std::strtod(text, nullptr));
}

// Indexing by name creates a missing key, and visiting the same name twice overwrites the first
// value. A null name selects the element set by BeginElement.
json& JsonFieldWriter::Slot(const char* name) {
    Frame& frame = _frames.back();
    if (name == nullptr) return (*frame.Node)[frame.Element];
    return (*frame.Node)[name];
}

void JsonFieldWriter::Field(const char* name, bool& value) { Slot(name) = value; }
void JsonFieldWriter::Field(const char* name, int& value) { Slot(name) = value; }
void JsonFieldWriter::Field(const char* name, float& value) { Slot(name) = FloatJson(value); }
void JsonFieldWriter::Field(const char* name, double& value) { Slot(name) = value; }
void JsonFieldWriter::Field(const char* name, std::string& value) { Slot(name) = value; }
void JsonFieldWriter::Field(const char* name, Vector2& value) { Slot(name) = Floats({value.x, value.y}); }
void JsonFieldWriter::Field(const char* name, Vector3& value) { Slot(name) = Floats({value.x, value.y, value.z}); }
void JsonFieldWriter::Field(const char* name, Vector4& value) {
    Slot(name) = Floats({value.x, value.y, value.z, value.w});
}

void JsonFieldWriter::Field(const char* name, Quaternion& value) {
    // The exact form: Euler angles would not read back bit for bit.
    Slot(name) = json{{"x", FloatJson(value.x)}, {"y", FloatJson(value.y)}, {"z", FloatJson(value.z)},
                      {"w", FloatJson(value.w)}};
}

// Written as four floats, since a hex string has only 256 steps per channel.
void JsonFieldWriter::Field(const char* name, Color& value) { Slot(name) = Floats({value.r, value.g, value.b, value.a}); }

void JsonFieldWriter::Field(const char* name, Bounds& value) {
    Slot(name) = json{{"center", Floats({value.center.x, value.center.y, value.center.z})},
                      {"extents", Floats({value.extents.x, value.extents.y, value.extents.z})}};
}

void JsonFieldWriter::FieldEnum(const char* name, int& value, EnumNames names) {
    // A value without a name, such as -1 or a gap in the table, is written as its number; the
    // range test has to precede the lookup.
    if (value >= 0 && static_cast<size_t>(value) < names.Count() && names[static_cast<size_t>(value)] != nullptr)
        Slot(name) = names[static_cast<size_t>(value)];
    else
        Slot(name) = value;
}

void JsonFieldWriter::ObjectRef(const char* name, ObjectRefSlot& slot) {
    Object* target = slot.Target();
    // The key is written even for an empty reference, as null.
    Slot(name) = (target != nullptr && _refs != nullptr) ? _refs->Encode(target) : json(nullptr);
}

bool JsonFieldWriter::BeginRecord(const char* name) {
    json& node = Slot(name);
    // Replaces whatever the slot held, so a record without fields still appears as an empty
    // object.
    node = json::object();
    _frames.push_back(Frame{&node});
    return true;
}

void JsonFieldWriter::EndRecord() { _frames.pop_back(); }

// Here count is an input, the number of elements the caller is about to write; zero gives an empty
// array.
bool JsonFieldWriter::BeginList(const char* name, size_t& count) {
    json& node = Slot(name);
    node = json::array();
    // Room for every element first, so that element slots keep their addresses.
    for (size_t i = 0; i < count; ++i) node.push_back(nullptr);
    _frames.push_back(Frame{&node});
    return true;
}

void JsonFieldWriter::BeginElement(size_t index) { _frames.back().Element = index; }

void JsonFieldWriter::EndElement() {}

void JsonFieldWriter::EndList() { _frames.pop_back(); }

}  // namespace qv
