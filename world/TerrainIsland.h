#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace qv {

class TerrainBlock;

// A group of connected water blocks found by the designers' water search. Groups that touch are
// merged by parenting one root to the other; the root of a tree stands for the merged island.
class TerrainIsland {
public:
    TerrainIsland* ParentIsland = nullptr;
    std::vector<Ref<TerrainBlock>> InnerBlocks;
    std::vector<Ref<TerrainBlock>> BoundaryBlocks;

    // A root adds itself to finalIslands; any other island hands its blocks to its root.
    void JoinIsland(std::vector<TerrainIsland*>& finalIslands);
    // Puts this island's tree under otherIsland's root, unless both already share a root.
    void ReparentIslands(TerrainIsland* otherIsland);
    TerrainIsland* Root();
};

}  // namespace qv
