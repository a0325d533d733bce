/*
 * Turns the text of a course file into hole layouts and refuses the text at the first broken rule,
 * with a LayoutError that names the source and line. The work has two stages: Parser reads line by
 * line and checks what one line or grid block can show by itself, then ValidateHole checks how the
 * parts of a finished hole fit together. Parser keeps one cursor into the lines, which the main
 * loop and the grid reader both move and which error messages take their line from. Layout parts
 * store their own line numbers, so the second stage can still point into the text.
 */
#include "tools/coursebuilder/HoleLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace qv::coursebuilder {

namespace {

// '.' is a cell without a block. The string is both the set of marks Grid accepts and the list
// shown in its error message.
const std::string TILE_LETTERS = "GCLRDSWX.";
// A digit is a level cell, an arrow is a ramp and '.' goes with a missing tile; ValidateHole
// enforces how they may be combined.
const std::string HEIGHT_MARKS = "0123456789^v<>.";
const std::vector<std::string> PROP_KINDS = {"tree", "pine", "bush", "rock"};

// Text of nothing but blanks comes back empty, which Grid relies on to skip such lines. '\r' is
// trimmed because std::getline leaves it in place when lines end in CR LF.
std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// A comment is '#' followed by a space or the end of the line, so that colours (#RRGGBB) stay words.
std::string StripComment(const std::string& text) {
    // In "sky #8CCBF0 # dusk" the first '#' is followed by '8' and stays, the second by a space
    // and cuts the line there. "#dusk" without a space is therefore not a comment.
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1))
        if (at + 1 == text.size() || text[at + 1] == ' ' || text[at + 1] == '\t' || text[at + 1] == '\r')
            return text.substr(0, at);
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Holds the lines of one text and the state of reading them; a failure leaves through an
// exception, so no partly read list of holes is returned.
class Parser {
public:
    Parser(const std::string& text, const std::string& source) : _source(source) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) _lines.push_back(line);
    }

    std::vector<HoleLayout> Run() {
        std::vector<HoleLayout> holes;
        // The cursor is a member because Grid moves it over the rows of its block. Grid stops on
        // the "end" line, and the ++ here then steps past it.
        for (_at = 0; _at < _lines.size(); ++_at) {
            const std::vector<std::string> words = Words(StripComment(_lines[_at]));
            if (words.empty()) continue;
            if (words[0] == "hole") {
                Expect(words, 2, "hole <Scene>");
                holes.emplace_back();
                holes.back().Source = _source;
                holes.back().Scene = words[1];
                holes.back().Line = LineNo();
                holes.back().Sky = _sky;
                holes.back().SunColor = _sunColor;
                holes.back().SunIntensity = _sunIntensity;
                continue;
            }
            if (words[0] == "sky" || words[0] == "sun") {
                // The style is copied into a hole when its "hole" line is read, so a later sky or
                // sun line would not reach the holes already made.
                if (!holes.empty()) Fail("\"" + words[0] + "\" belongs before the first hole");
                Style(words);
                continue;
            }
            if (holes.empty()) Fail("\"" + words[0] + "\" before the first \"hole\" line");
            Line(holes.back(), words);
        }
        if (holes.empty()) throw LayoutError(_source, 1, "no \"hole\" in the file");
        return holes;
    }

private:
    int LineNo() const { return static_cast<int>(_at) + 1; }
    // Being noreturn, it lets callers use a value right after their check without an else branch.
    [[noreturn]] void Fail(const std::string& what) const { throw LayoutError(_source, LineNo(), what); }

    // The count includes the keyword itself, so "tee 3 4" has 3 words.
    void Expect(const std::vector<std::string>& words, size_t count, const std::string& form) const {
        if (words.size() != count) Fail("expected \"" + form + "\"");
    }

    float Number(const std::string& word) const {
        size_t used = 0;
        float value = 0.0f;
        try {
            value = std::stof(word, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // std::stof stops at the first character it cannot use: "3x" gives 3 with used = 1, and
        // the length of 2 exposes the rest. It also accepts "inf" and "nan", which isfinite turns
        // away.
        if (used != word.size() || !std::isfinite(value)) Fail("\"" + word + "\" is not a number");
        return value;
    }

    // Goes through Number, so "3.0" passes as 3 while "2.5" is refused.
    int Integer(const std::string& word) const {
        const float value = Number(word);
        if (value != std::floor(value)) Fail("\"" + word + "\" is not a whole number");
        return static_cast<int>(value);
    }

    Cell CellOf(const std::string& x, const std::string& z) const { return Cell{Integer(x), Integer(z), LineNo()}; }

    // The rows of a grid block up to "end", far end first; returned near end first.
    void Grid(std::vector<std::string>& rows, std::vector<int>& lines, const std::string& allowed,
              const std::string& what) {
        // A block that was read leaves at least one row, since an empty one fails below, so rows
        // that are not empty mean a block came before.
        if (!rows.empty()) Fail("a second \"" + what + "\" block");
        // Kept for a block that is never closed: the cursor has then run past the last line, and
        // the error should point at the line that opened the block.
        const size_t open = _at;
        for (++_at; _at < _lines.size(); ++_at) {
            const std::string row = Trim(StripComment(_lines[_at]));
            if (row.empty()) continue;
            if (row == "end") break;
            for (char c : row)
                if (allowed.find(c) == std::string::npos)
                    Fail(std::string("'") + c + "' is not a " + what + " mark (one of " + allowed + ")");
            // Comparing each row with the one before is enough to make the whole grid a rectangle,
            // and ValidateHole counts on that when it measures only the front row.
            if (!rows.empty() && row.size() != rows.back().size())
                Fail("this row has " + std::to_string(row.size()) + " cells, the one above " +
                     std::to_string(rows.back().size()));
            rows.push_back(row);
            lines.push_back(LineNo());
        }
        if (_at >= _lines.size()) {
            _at = open;
            Fail("\"" + what + "\" block without \"end\"");
        }
        if (rows.empty()) Fail("empty \"" + what + "\" block");
        std::reverse(rows.begin(), rows.end());
        std::reverse(lines.begin(), lines.end());
    }

    // Reads one line inside a hole. Limits that need only this line are checked here; whether a
    // cell lies on the grid has to wait, as the tiles may come later in the text.
    void Line(HoleLayout& hole, const std::vector<std::string>& words) {
        const std::string& key = words[0];
        if (key == "par") {
            Expect(words, 2, "par <strokes>");
            hole.Par = Integer(words[1]);
            hole.ParLine = LineNo();
            // This range also keeps 0 free, which ValidateHole takes to mean that no par was
            // given.
            if (hole.Par < 2 || hole.Par > 5) Fail("par " + words[1] + " is outside 2 to 5");
        } else if (key == "tiles") {
            Grid(hole.Tiles, hole.TileLines, TILE_LETTERS, "tiles");
        } else if (key == "heights") {
            Grid(hole.Heights, hole.HeightLines, HEIGHT_MARKS, "heights");
        } else if (key == "tee" || key == "cup") {
            Expect(words, 3, key + " <x> <z>");
            // One reference serves both keywords, and the line stored in the first cell lets the
            // message say where it was set.
            std::optional<Cell>& slot = key == "tee" ? hole.Tee : hole.Cup;
            if (slot) Fail("a second " + key + " (the first is on line " + std::to_string(slot->Line) + ")");
            slot = CellOf(words[1], words[2]);
        } else if (std::find(PROP_KINDS.begin(), PROP_KINDS.end(), key) != PROP_KINDS.end()) {
            if (words.size() < 3 || words.size() > 5) Fail("expected \"" + key + " <x> <z> [scale] [yaw]\"");
            // Scale and yaw are optional but positional: "tree 4 7 90" sets a scale of 90, not a
            // yaw, and fails the range check. A yaw needs a scale before it.
            PropPlacement prop{key, CellOf(words[1], words[2])};
            if (words.size() > 3) prop.Scale = Number(words[3]);
            if (words.size() > 4) prop.Yaw = Number(words[4]);
            if (prop.Scale < 0.3f || prop.Scale > 3.0f) Fail("scale " + words[3] + " is outside 0.3 to 3");
            hole.Props.push_back(prop);
        } else if (key == "windmill") {
            Expect(words, 4, "windmill <x> <z> <yaw>");
            hole.Windmills.push_back({CellOf(words[1], words[2]), Number(words[3])});
        } else if (key == "mover") {
            Expect(words, 7, "mover <x> <z> <dx> <dy> <dz> <seconds>");
            MoverPlacement mover{CellOf(words[1], words[2])};
            // Words 3 to 5 are the offset along x, y and z; the seconds follow as word 6.
            for (size_t i = 0; i < 3; ++i) mover.Offset[i] = Number(words[3 + i]);
            mover.LegSeconds = Number(words[6]);
            if (mover.LegSeconds < 0.5f) Fail("a mover needs at least 0.5 s per leg");
            hole.Movers.push_back(mover);
        } else if (key == "wind") {
            Expect(words, 3, "wind <yaw> <strength>");
            if (hole.Wind) Fail("a second wind");
            hole.Wind = WindSetting{Number(words[1]), Number(words[2]), LineNo()};
            if (hole.Wind->Strength <= 0.0f || hole.Wind->Strength > 10.0f)
                Fail("wind strength " + words[2] + " is outside (0, 10]");
        } else if (key == "rain") {
            Expect(words, 1, "rain");
            hole.Rain = true;
        } else if (key == "oob") {
            Expect(words, 5, "oob <x0> <z0> <x1> <z1>");
            OutOfBoundsArea area{Integer(words[1]), Integer(words[2]), Integer(words[3]), Integer(words[4]), LineNo()};
            // Both corners belong to the area, so equal corners are allowed: "oob 2 3 2 3" covers
            // one cell.
            if (area.X1 < area.X0 || area.Z1 < area.Z0) Fail("the area's far corner comes before its near corner");
            hole.OutOfBounds.push_back(area);
        } else if (key == "camera") {
            Expect(words, 4, "camera <x> <y> <z>");
            hole.CameraPath.push_back({{Number(words[1]), Number(words[2]), Number(words[3])}, LineNo()});
        } else {
            Fail("unknown line \"" + key + "\"");
        }
    }

    void Style(const std::vector<std::string>& words) {
        // Accepts '#' and exactly six hex digits, then adds a full alpha: "#8CCBF0" becomes
        // "#8CCBF0FF", the form of the defaults below. The length is tested first, so text[0]
        // exists when it is read.
        const auto colour = [&](const std::string& text) {
            const bool ok = text.size() == 7 && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!ok) Fail("\"" + text + "\" is not a colour (#RRGGBB)");
            return text + "FF";
        };
        if (words[0] == "sky") {
            Expect(words, 2, "sky <#RRGGBB>");
            _sky = colour(words[1]);
        } else {
            Expect(words, 3, "sun <#RRGGBB> <intensity>");
            _sunColor = colour(words[1]);
            _sunIntensity = Number(words[2]);
        }
    }

    // These values reach the holes of a text that has no sky or sun line.
    std::string _sky = "#8CCBF0FF";
    std::string _sunColor = "#FFF4DCFF";
    float _sunIntensity = 1.0f;
    std::string _source;
    std::vector<std::string> _lines;
    // Index from 0 of the line being read; LineNo adds 1 for messages.
    size_t _at = 0;
};

bool Playable(char tile) { return tile != '.' && tile != 'W' && tile != 'X'; }

}  // namespace

// Without a heights block the hole is flat at level 0 wherever it has a tile. The indices are not
// checked here, so a caller must test InGrid first, and the heights must have the size of the
// tiles.
char HoleLayout::HeightAt(int x, int z) const {
    if (Heights.empty()) return TileAt(x, z) == '.' ? '.' : '0';
    return Heights[static_cast<size_t>(z)][static_cast<size_t>(x)];
}

std::vector<HoleLayout> ParseCourseFile(const std::string& text, const std::string& source) {
    std::vector<HoleLayout> holes = Parser(text, source).Run();
    // Validation starts once the whole text has parsed, so a malformed line in the last hole is
    // reported before a misplaced cup in the first.
    for (const HoleLayout& hole : holes) ValidateHole(hole);
    return holes;
}

// The order of the checks matters: the grid sizes must agree before HeightAt is called, and tee
// and cup must be present before they are dereferenced.
void ValidateHole(const HoleLayout& hole) {
    const std::string& src = hole.Source;
    const std::string name = "hole " + hole.Scene;
    if (hole.Par == 0) throw LayoutError(src, hole.Line, name + " has no par");
    if (hole.Tiles.empty()) throw LayoutError(src, hole.Line, name + " has no tiles");
    if (!hole.Heights.empty()) {
        if (hole.Heights.size() != hole.Tiles.size() || hole.Heights.front().size() != hole.Tiles.front().size())
            throw LayoutError(src, hole.HeightLines.back(),
                              "the heights are " + std::to_string(hole.Heights.front().size()) + " x " +
                                  std::to_string(hole.Heights.size()) + ", the tiles " +
                                  std::to_string(hole.Width()) + " x " + std::to_string(hole.Depth()));
    }
    for (int z = 0; z < hole.Depth(); ++z) {
        for (int x = 0; x < hole.Width(); ++x) {
            const char tile = hole.TileAt(x, z);
            const char mark = hole.HeightAt(x, z);
            const int line = hole.Heights.empty() ? hole.TileLine(z) : hole.HeightLines[static_cast<size_t>(z)];
            const std::string where = "cell (" + std::to_string(x) + ", " + std::to_string(z) + ")";
            // Fails when just one of the two marks is '.', that is, for a tile without a height or
            // a height without a tile.
            if ((tile == '.') != (mark == '.'))
                throw LayoutError(src, line, where + ": a height must be given exactly where there is a tile");
            if (mark != '^' && mark != 'v' && mark != '<' && mark != '>') continue;
            const bool alongZ = mark == '^' || mark == 'v';
            const int dx = alongZ ? 0 : 1;
            const int dz = alongZ ? 1 : 0;
            // Both neighbours along the slope must be digits, so a ramp cannot touch the grid's
            // edge, a gap or another ramp in that direction. The comparison below depends on it,
            // since it orders the marks as characters.
            for (int side : {-1, 1}) {
                const int nx = x + side * dx;
                const int nz = z + side * dz;
                if (!hole.InGrid(nx, nz) || !std::isdigit(static_cast<unsigned char>(hole.HeightAt(nx, nz))))
                    throw LayoutError(src, line, where + ": a ramp needs a level cell on both of its ends");
            }
            // low is the step to the lower end: '^' rises towards larger z and '>' towards larger
            // x, so theirs is -1. For '>' at x = 3 the low cell is x = 2 and the high one x = 4:
            // "1>2" passes, while "2>1" and "1>1" fail.
            const int low = mark == '^' || mark == '>' ? -1 : 1;
            if (hole.HeightAt(x + low * dx, z + low * dz) >= hole.HeightAt(x - low * dx, z - low * dz))
                throw LayoutError(src, line, where + ": the ramp does not rise the way it points");
        }
    }
    if (!hole.Tee) throw LayoutError(src, hole.Line, name + " has no tee");
    if (!hole.Cup) throw LayoutError(src, hole.Line, name + " has no cup");
    // InGrid is tested before TileAt so that a cell outside never becomes an index. The tile and
    // height lookups for tee, cup and props further down rely on this check having passed.
    const auto onGrid = [&](const Cell& cell, const std::string& what) {
        if (!hole.InGrid(cell.X, cell.Z) || hole.TileAt(cell.X, cell.Z) == '.')
            throw LayoutError(src, cell.Line, what + " stands on no block");
    };
    onGrid(*hole.Tee, "the tee");
    onGrid(*hole.Cup, "the cup");
    if (hole.TileAt(hole.Cup->X, hole.Cup->Z) != 'C') throw LayoutError(src, hole.Cup->Line, "the cup is not on the green");
    if (!Playable(hole.TileAt(hole.Tee->X, hole.Tee->Z)))
        throw LayoutError(src, hole.Tee->Line, "the tee is on water or out of bounds");
    // A cup with a block under it has a digit or an arrow here, so what this turns away is a ramp.
    if (!std::isdigit(static_cast<unsigned char>(hole.HeightAt(hole.Cup->X, hole.Cup->Z))))
        throw LayoutError(src, hole.Cup->Line, "the cup is on a ramp");
    for (const PropPlacement& prop : hole.Props) {
        onGrid(prop.At, "the " + prop.Kind);
        if (!Playable(hole.TileAt(prop.At.X, prop.At.Z)))
            throw LayoutError(src, prop.At.Line, "the " + prop.Kind + " stands in water or out of bounds");
        if ((prop.At.X == hole.Cup->X && prop.At.Z == hole.Cup->Z) ||
            (prop.At.X == hole.Tee->X && prop.At.Z == hole.Tee->Z))
            throw LayoutError(src, prop.At.Line, "the " + prop.Kind + " stands on the tee or the cup");
    }
    // A windmill needs a block but, unlike a prop, may stand on water or out of bounds.
    for (const WindmillPlacement& mill : hole.Windmills) onGrid(mill.At, "the windmill");
    for (const MoverPlacement& mover : hole.Movers) {
        // A mover may start over a cell without a block; it just has to be inside the grid.
        if (!hole.InGrid(mover.At.X, mover.At.Z)) throw LayoutError(src, mover.At.Line, "the mover is outside the grid");
    }
    for (const OutOfBoundsArea& area : hole.OutOfBounds) {
        if (!hole.InGrid(area.X0, area.Z0) || !hole.InGrid(area.X1, area.Z1))
            throw LayoutError(src, area.Line, "the out-of-bounds area reaches outside the grid");
        // The comparisons include both corners, so a tee on the border of the area counts as
        // covered.
        if (hole.Tee->X >= area.X0 && hole.Tee->X <= area.X1 && hole.Tee->Z >= area.Z0 && hole.Tee->Z <= area.Z1)
            throw LayoutError(src, area.Line, "the out-of-bounds area covers the tee");
        if (hole.Cup->X >= area.X0 && hole.Cup->X <= area.X1 && hole.Cup->Z >= area.Z0 && hole.Cup->Z <= area.Z1)
            throw LayoutError(src, area.Line, "the out-of-bounds area covers the cup");
    }
    // No points at all is fine and means the hole has no path; a single point is refused.
    if (hole.CameraPath.size() == 1)
        throw LayoutError(src, hole.CameraPath.front().Line, "an opening camera path needs at least two points");
    // The path's nodes are flown in name order, Point0 to Point8.
    if (hole.CameraPath.size() > 9)
        throw LayoutError(src, hole.CameraPath[9].Line, "an opening camera path has at most nine points");
}

}  // namespace qv::coursebuilder
