/*
 * Translates the settings table to JSON text and back. The kind of JSON number carries the type,
 * so an int and a float stay distinct across a round trip. Decoding works in two stages: text that
 * is no JSON object fails as a whole; otherwise entries are judged one by one, and an unsupported
 * one is listed as skipped without stopping the rest.
 */
#include "platform/storage/SettingsCodec.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace qv {

namespace {

using Json = nlohmann::json;

// Doubles below this magnitude round to a finite float; the others would become infinite.
constexpr double FLOAT_ROUNDING_LIMIT = 0x1.ffffffp127;

// JSON numbers are doubles; writing the float's own shortest digits keeps the file readable, and
// the check keeps the promise that the number reads back as the same float.
double JsonNumberFor(float value) {
    // Casting 0.1f straight to double would print 0.10000000149011612. Instead its shortest
    // digits, 0.1, are parsed as a double, which is used if narrowing it gives the same bits.
    // Otherwise the plain cast serves, as it is exact.
    char digits[64];
    std::to_chars_result printed = std::to_chars(digits, digits + sizeof digits, value);
    if (printed.ec == std::errc()) {
        double shortest = 0.0;
        std::from_chars_result parsed = std::from_chars(digits, printed.ptr, shortest);
        if (parsed.ec == std::errc() && parsed.ptr == printed.ptr &&
            std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == std::bit_cast<std::uint32_t>(value))
            return shortest;
    }
    return static_cast<double>(value);
}

// Written as a JSON string, so a line break in a key is escaped and the entry stays on one line.
std::string Quoted(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string EncodeSettings(const SettingsTable& table) {
    Json document = Json::object();
    for (const auto& [key, value] : table.All()) {
        if (const int* i = std::get_if<int>(&value)) document[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) document[key] = JsonNumberFor(*f);
        else document[key] = std::get<std::string>(value);
    }
    // The table refuses text that is not UTF-8, so nothing is ever replaced here; the handler only
    // keeps a writer from throwing.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

DecodedSettings DecodeSettings(std::string_view text) {
    DecodedSettings result;
    Json document;
    try {
        // Not only bad syntax throws: 1e999 overflows a double and raises another exception type,
        // which the common base class below also catches.
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        result.Error = std::string("not JSON (") + e.what() + ")";
        return result;
    }
    if (!document.is_object()) {
        result.Error = std::string("not a JSON object but ") + document.type_name();
        return result;
    }
    result.Readable = true;

    for (const auto& [key, value] : document.items()) {
        auto skip = [&](const std::string& reason) { result.Skipped.push_back(Quoted(key) + ": " + reason); };
        // The parser types non-negative integers as unsigned and negative ones as integer: 5 and
        // -5 take different cases, while 5.0 is a float.
        switch (value.type()) {
            case Json::value_t::number_integer: {
                std::int64_t number = value.get<std::int64_t>();
                if (number < INT_MIN || number > INT_MAX) skip("integer " + value.dump() + " is out of range");
                else result.Table.Set(key, static_cast<int>(number));
                break;
            }
            case Json::value_t::number_unsigned: {
                std::uint64_t number = value.get<std::uint64_t>();
                if (number > static_cast<std::uint64_t>(INT_MAX)) skip("integer " + value.dump() + " is out of range");
                else result.Table.Set(key, static_cast<int>(number));
                break;
            }
            case Json::value_t::number_float: {
                double number = value.get<double>();
                // The limit lies halfway between the largest float and 2^128, and a tie rounds to
                // infinity, hence >=. So 3.4028235e38 is kept and 3.5e38 is skipped.
                if (!std::isfinite(number) || std::fabs(number) >= FLOAT_ROUNDING_LIMIT)
                    skip("number " + value.dump() + " is out of the float range");
                else result.Table.Set(key, static_cast<float>(number));
                break;
            }
            case Json::value_t::string:
                result.Table.Set(key, value.get<std::string>());
                break;
            // Null, booleans, arrays and nested objects end here.
            default:
                skip(std::string("a value of type ") + value.type_name() + " is not supported");
                break;
        }
    }
    return result;
}

}  // namespace qv
