/*
 * Merges touching groups through parent links: ReparentIslands joins trees root to root, then
 * JoinIsland lists the roots and copies the other islands' blocks into them. Finish all
 * reparenting before the first JoinIsland, or a root already listed could become a child.
 */
#include "world/TerrainIsland.h"

#include "world/TerrainBlock.h"

namespace qv {

TerrainIsland* TerrainIsland::Root() {
    TerrainIsland* root = this;
    while (root->ParentIsland != nullptr) root = root->ParentIsland;
    return root;
}

void TerrainIsland::JoinIsland(std::vector<TerrainIsland*>& finalIslands) {
    TerrainIsland* root = Root();
    if (root == this) {
        finalIslands.push_back(this);
        return;
    }
    root->InnerBlocks.insert(root->InnerBlocks.end(), InnerBlocks.begin(), InnerBlocks.end());
    root->BoundaryBlocks.insert(root->BoundaryBlocks.end(), BoundaryBlocks.begin(), BoundaryBlocks.end());
}

void TerrainIsland::ReparentIslands(TerrainIsland* otherIsland) {
    if (otherIsland == nullptr || otherIsland == this) return;
    TerrainIsland* mine = Root();
    TerrainIsland* theirs = otherIsland->Root();
    // Linking a root to itself would make Root() loop forever.
    if (mine != theirs) mine->ParentIsland = theirs;
}

}  // namespace qv
