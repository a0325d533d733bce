#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/FieldVisitor.h"
#include "platform/data/JsonReadContext.h"

namespace qv {

// Applies a JSON object onto fields. A missing key leaves the field as it is; a value of the wrong
// type logs a warning naming the file and JSON pointer and leaves the field as it is; keys that no
// field reads are logged once (Debug) and ignored.
class JsonFieldReader final : public FieldVisitor {
public:
    // `pointer` is where `object` sits in its file ("" for the whole file).
    JsonFieldReader(const nlohmann::json& object, std::string pointer, JsonReadContext& context);

    // Keys of the top object that the caller reads itself, so they are not reported as unknown.
    void Ignore(const char* key);
    // Reports the top object's unknown keys; call after visiting.
    void Finish();
    // Unknown keys are reported once per load and place; places are told apart by this label (the
    // starting pointer by default) and the pointer below it, ignoring list indices. Readers of the
    // same kind of thing (say, every Probe's fields) share a label so that a misspelt key is told once.
    void SetUnknownKeyScope(std::string scope) { _unknownScope = std::move(scope); }

    // Reads `target.VisitFields` from `object`, and Finish.
    template <class T>
    static void Apply(const nlohmann::json& object, std::string pointer, JsonReadContext& context, T& target,
                      std::string unknownKeyScope = {}) {
        JsonFieldReader reader(object, std::move(pointer), context);
        if (!unknownKeyScope.empty()) reader.SetUnknownKeyScope(std::move(unknownKeyScope));
        target.VisitFields(reader);
        reader.Finish();
    }

    using FieldVisitor::Field;
    using FieldVisitor::FieldEnum;
    void Field(const char* name, bool& value) override;
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, double& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vector2& value) override;
    void Field(const char* name, Vector3& value) override;
    void Field(const char* name, Vector4& value) override;
    void Field(const char* name, Quaternion& value) override;
    void Field(const char* name, Color& value) override;
    void Field(const char* name, Bounds& value) override;
    void FieldEnum(const char* name, int& value, EnumNames names) override;
    void ObjectRef(const char* name, ObjectRefSlot& slot) override;
    bool BeginRecord(const char* name) override;
    void EndRecord() override;
    bool BeginList(const char* name, size_t& count) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndList() override;

private:
    struct Frame {
        const nlohmann::json* Node = nullptr;
        std::string Pointer;
        bool IsList = false;
        size_t Element = 0;
        std::vector<std::string> Visited = {};
    };

    // The value a field reads (null pointer when absent), and its JSON pointer.
    const nlohmann::json* Lookup(const char* name, std::string& pointer);
    void WrongType(const std::string& pointer, const nlohmann::json& value, const std::string& expected);
    void ReportUnknown(const Frame& frame);

    JsonReadContext& _context;
    std::vector<Frame> _frames;
    std::string _unknownScope;
};

}  // namespace qv
