/*
 * Walks a JSON tree while a target's VisitFields names its fields, and stores each value that has
 * the expected form. A stack of frames tracks the position: the bottom frame is the object given
 * to the constructor, and BeginRecord and BeginList push the nested node that later calls read
 * from. The Field overloads here go through Lookup, which finds the node, marks its key as visited
 * and builds its pointer for log lines. Unmarked keys are reported when a record ends or, for the
 * top object, in Finish, so Finish comes after every nested record and list is closed. Object
 * references are queued in the shared context instead of being resolved here.
 */
#include "platform/data/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/data/JsonFile.h"

namespace qv {

namespace {

using nlohmann::json;

// The length must match exactly: a field of three numbers refuses [1, 2] as well as [1, 2, 3, 4].
bool ReadFloats(const json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    // All elements are checked before the first write, so a list with a bad last element leaves
    // out untouched.
    for (const json& element : value)
        if (!element.is_number()) return false;
    for (size_t i = 0; i < count; ++i) out[i] = value[i].get<float>();
    return true;
}

// Gives 0 to 15 for a hex digit in either case, so 'B' is 11, and -1 for other characters, which
// ReadHexColor takes as a failed parse.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 1, so the short form is opaque. "#FF8000" gives 255/255 = 1, 128/255 = about
    // 0.502 and 0 in three passes, and alpha stays as it is.
    float channels[4] = {0, 0, 0, 1};
    // Lengths are limited to 7 and 9 above, so each pass has a full pair of digits to read.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out.r = channels[0];
    out.g = channels[1];
    out.b = channels[2];
    out.a = channels[3];
    return true;
}

std::string ListNames(EnumNames names) {
    std::string list;
    for (size_t i = 0; i < names.Count(); ++i) {
        // A name table may have gaps, which are null and must not be appended to the list.
        if (names[i] == nullptr) continue;
        if (!list.empty()) list += ", ";
        list += names[i];
    }
    return list;
}

// A pointer with its list indices blotted out, so that every element of a list is one place.
std::string WithoutIndices(const std::string& pointer) {
    std::string out;
    size_t i = 0;
    // Tokens keep their leading slash, which is why the digit test starts at character 1.
    // "/items/12/name" splits into "/items", "/12" and "/name", and the middle one is replaced by
    // a star. An object key made up only of digits is replaced as well.
    while (i < pointer.size()) {
        size_t next = pointer.find('/', i + 1);
        std::string token = pointer.substr(i, next == std::string::npos ? std::string::npos : next - i);
        bool index = token.size() > 1 && token.find_first_not_of("0123456789", 1) == std::string::npos;
        out += index ? std::string("/*") : token;
        if (next == std::string::npos) break;
        i = next;
    }
    return out;
}

}  // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string pointer, JsonReadContext& context)
    : _context(context) {
    // Has to come before the pointer is moved into the frame. The frame stores the address of the
    // object, so the JSON tree must outlive the reader, as must the context held by reference.
    _unknownScope = WithoutIndices(pointer);
    _frames.push_back(Frame{&object, std::move(pointer)});
}

// Marks the key on the bottom frame, even when called while a nested record is open.
void JsonFieldReader::Ignore(const char* key) { _frames.front().Visited.emplace_back(key); }

void JsonFieldReader::Finish() {
    // With a record or list still open the top object is not fully visited, so nothing is
    // reported.
    if (_frames.size() != 1) return;
    ReportUnknown(_frames.front());
}

// A null name means the current element of the innermost list, as set by BeginElement; otherwise
// the name is a key of the innermost object. Returns null for an absent key, an index past the end
// or a frame of the wrong kind, and pointer is then left unset.
const nlohmann::json* JsonFieldReader::Lookup(const char* name, std::string& pointer) {
    Frame& frame = _frames.back();
    if (name == nullptr) {
        if (!frame.IsList || frame.Element >= frame.Node->size()) return nullptr;
        pointer = frame.Pointer + "/" + std::to_string(frame.Element);
        return &(*frame.Node)[frame.Element];
    }
    if (!frame.Node->is_object()) return nullptr;
    // Marked before the search and whatever the value's type, so a value of the wrong type gets
    // its warning but is not also reported as unknown.
    frame.Visited.emplace_back(name);
    auto found = frame.Node->find(name);
    if (found == frame.Node->end()) return nullptr;
    pointer = frame.Pointer + "/" + JsonPointerToken(name);
    return &*found;
}

// Only logs. The field keeps its value because callers assign nothing on this path.
void JsonFieldReader::WrongType(const std::string& pointer, const nlohmann::json& value,
                                const std::string& expected) {
    Log::Warning(_context.Source + ": " + pointer + ": expected " + expected + ", got " + JsonKindName(value) +
                 "; the field keeps its value");
}

void JsonFieldReader::ReportUnknown(const Frame& frame) {
    if (!frame.Node->is_object()) return;
    for (const auto& [key, value] : frame.Node->items()) {
        (void)value;
        if (std::find(frame.Visited.begin(), frame.Visited.end(), key) != frame.Visited.end()) continue;
        // Nested pointers are built by appending to the top frame's pointer, so cutting off that
        // length leaves the path below it. With a top of "/a/2" and a frame at "/a/2/items/0",
        // what remains is "/items/0", with its index then replaced.
        std::string below = WithoutIndices(frame.Pointer.substr(_frames.front().Pointer.size()));
        // The set belongs to the whole load, so the same misspelt key in a second list element
        // fails to insert and is skipped. The log line still carries the exact pointer of the
        // first one.
        if (!_context.ReportedUnknown.insert(_unknownScope + below + "/" + key).second) continue;
        Log::Debug(_context.Source + ": " + frame.Pointer + "/" + JsonPointerToken(key) + ": unknown field, ignored");
    }
}

void JsonFieldReader::Field(const char* name, bool& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    if (node->is_boolean())
        value = node->get<bool>();
    else
        WrongType(pointer, *node, "true or false");
}

void JsonFieldReader::Field(const char* name, int& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    // Whole numbers written with a fraction ("3.0") are accepted; anything else out of int's range is not.
    double number = 0;
    bool whole = false;
    // is_number_integer is also true for unsigned values, so these are excluded here and compared
    // as uint64_t below. 2147483648 fails that comparison with a 32-bit int, and 3.5 fails the
    // floor test in the last branch.
    if (node->is_number_integer() && !node->is_number_unsigned()) {
        int64_t n = node->get<int64_t>();
        whole = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
        number = static_cast<double>(n);
    } else if (node->is_number_unsigned()) {
        uint64_t n = node->get<uint64_t>();
        whole = n <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        number = static_cast<double>(n);
    } else if (node->is_number_float()) {
        number = node->get<double>();
        whole = std::floor(number) == number && number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max();
    }
    if (whole)
        value = static_cast<int>(number);
    else
        WrongType(pointer, *node, "a whole number in int range");
}

void JsonFieldReader::Field(const char* name, float& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    if (node->is_number())
        value = node->get<float>();
    else
        WrongType(pointer, *node, "a number");
}

void JsonFieldReader::Field(const char* name, double& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    if (node->is_number())
        value = node->get<double>();
    else
        WrongType(pointer, *node, "a number");
}

void JsonFieldReader::Field(const char* name, std::string& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    if (node->is_string())
        value = node->get<std::string>();
    else
        WrongType(pointer, *node, "a string");
}

void JsonFieldReader::Field(const char* name, Vector2& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    float v[2];
    if (ReadFloats(*node, v, 2))
        value = Vector2(v[0], v[1]);
    else
        WrongType(pointer, *node, "[x, y]");
}

void JsonFieldReader::Field(const char* name, Vector3& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    float v[3];
    if (ReadFloats(*node, v, 3))
        value = Vector3(v[0], v[1], v[2]);
    else
        WrongType(pointer, *node, "[x, y, z]");
}

void JsonFieldReader::Field(const char* name, Vector4& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    float v[4];
    if (ReadFloats(*node, v, 4))
        value = Vector4(v[0], v[1], v[2], v[3]);
    else
        WrongType(pointer, *node, "[x, y, z, w]");
}

void JsonFieldReader::Field(const char* name, Quaternion& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    // Two forms are accepted: three Euler angles for hand-written files, and the four components
    // JsonFieldWriter emits.
    float v[3];
    if (ReadFloats(*node, v, 3)) {
        value = Quaternion::Euler(v[0], v[1], v[2]);
        return;
    }
    if (node->is_object() && node->size() == 4) {
        // Components are gathered here first, so a missing or non-numeric key leaves the value
        // unchanged. Four entries with all four names present also rules out extra keys.
        float q[4];
        const char* keys[4] = {"x", "y", "z", "w"};
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) {
            auto found = node->find(keys[i]);
            ok = found != node->end() && found->is_number();
            if (ok) q[i] = found->get<float>();
        }
        if (ok) {
            value.x = q[0];
            value.y = q[1];
            value.z = q[2];
            value.w = q[3];
            return;
        }
    }
    WrongType(pointer, *node, "Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}");
}

void JsonFieldReader::Field(const char* name, Color& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    float v[4];
    // A malformed hex string falls through to ReadFloats, which refuses it because it is not an
    // array, and so ends in the warning.
    if (node->is_string() && ReadHexColor(node->get<std::string>(), value)) return;
    if (ReadFloats(*node, v, 4)) {
        value.r = v[0];
        value.g = v[1];
        value.b = v[2];
        value.a = v[3];
        return;
    }
    WrongType(pointer, *node, "\"#RRGGBBAA\" or [r, g, b, a]");
}

void JsonFieldReader::Field(const char* name, Bounds& value) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    float center[3];
    float extents[3];
    // Both keys must be known to exist before they are indexed, since operator[] on a const object
    // may not be used with a missing key. Both halves are read before either is stored.
    if (node->is_object() && node->size() == 2 && node->contains("center") && node->contains("extents") &&
        ReadFloats((*node)["center"], center, 3) && ReadFloats((*node)["extents"], extents, 3)) {
        value.center = Vector3(center[0], center[1], center[2]);
        value.extents = Vector3(extents[0], extents[1], extents[2]);
        return;
    }
    WrongType(pointer, *node, "{\"center\": [x, y, z], \"extents\": [x, y, z]}");
}

void JsonFieldReader::FieldEnum(const char* name, int& value, EnumNames names) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    if (node->is_string()) {
        int found = names.Find(node->get<std::string>());
        if (found >= 0) {
            value = found;
            return;
        }
        Log::Warning(_context.Source + ": " + pointer + ": unknown value \"" + node->get<std::string>() +
                     "\" (expected one of " + ListNames(names) + "); the field keeps its value");
        return;
    }
    if (node->is_number_integer()) {
        int64_t n = node->get<int64_t>();
        // A number above the count becomes -1 before the range test. With three names, 7 turns
        // into -1, while 3 passes here and fails the test against Count below; a gap in the table
        // is refused too.
        if (node->is_number_unsigned() && node->get<uint64_t>() > static_cast<uint64_t>(names.Count())) n = -1;
        if (n >= 0 && static_cast<size_t>(n) < names.Count() && names[static_cast<size_t>(n)] != nullptr) {
            value = static_cast<int>(n);
            return;
        }
        Log::Warning(_context.Source + ": " + pointer + ": " + node->dump() + " is not a value of this field (" +
                     ListNames(names) + "); the field keeps its value");
        return;
    }
    WrongType(pointer, *node, "a value name or number");
}

// Checks the form only and queues the reference, since its target may not exist yet.
void JsonFieldReader::ObjectRef(const char* name, ObjectRefSlot& slot) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return;
    bool wellFormed = node->is_null() || node->is_string();
    if (node->is_object() && node->contains("copy")) {
        // The form copies write for themselves; files have no use for it.
        wellFormed = node->size() == 1 && (*node)["copy"].is_number_unsigned();
    } else if (node->is_object()) {
        auto path = node->find("path");
        auto component = node->find("component");
        // The size check refuses extra keys: one entry when only the path is given, two when a
        // component is named.
        wellFormed = path != node->end() && path->is_string() &&
                     (component == node->end() || component->is_string()) &&
                     node->size() == (component == node->end() ? 1u : 2u);
    }
    if (!wellFormed) {
        WrongType(pointer, *node, "null, \"Path/To/Object\" or {\"path\": ..., \"component\": ...}");
        return;
    }
    if (_context.Refs == nullptr) {
        // Null asks for no object, so it needs no warning where references are not supported.
        if (node->is_null()) return;
        Log::Warning(_context.Source + ": " + pointer +
                     ": object references only work inside scenes and templates; the field stays empty");
        return;
    }
    // Null is queued too, so whoever resolves the list can also clear a slot.
    _context.Refs->push_back(PendingRef{*node, _context.Source + ": " + pointer, slot});
}

// A false return pushes no frame, so EndRecord must then be skipped, or it would pop the parent.
bool JsonFieldReader::BeginRecord(const char* name) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return false;
    if (!node->is_object()) {
        WrongType(pointer, *node, "an object");
        return false;
    }
    _frames.push_back(Frame{node, pointer});
    return true;
}

void JsonFieldReader::EndRecord() {
    // Has to run before the pop, while the frame still holds its visited keys.
    ReportUnknown(_frames.back());
    _frames.pop_back();
}

// Count is set only on success. As with records, a false return must not be followed by EndList.
bool JsonFieldReader::BeginList(const char* name, size_t& count) {
    std::string pointer;
    const json* node = Lookup(name, pointer);
    if (node == nullptr) return false;
    if (!node->is_array()) {
        WrongType(pointer, *node, "an array");
        return false;
    }
    count = node->size();
    Frame frame{node, pointer};
    frame.IsList = true;
    _frames.push_back(std::move(frame));
    return true;
}

// Fields visited with a null name read this element until the next call moves the index.
void JsonFieldReader::BeginElement(size_t index) { _frames.back().Element = index; }

void JsonFieldReader::EndElement() {}

// An array has no keys of its own to report; records inside it have reported theirs in EndRecord.
void JsonFieldReader::EndList() { _frames.pop_back(); }

}  // namespace qv
