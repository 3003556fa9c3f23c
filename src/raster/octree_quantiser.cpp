// The octree colour quantiser: a true-colour picture reduced to at most 256
// colours for the GIF writer and for palette files of the other writers.
// Every pixel is put into a tree of eight levels (one bit of red, green and
// blue per level); whenever more than 256 leaves exist the deepest, most
// recently created inner node is merged into a leaf.  The palette is the
// mean colour of each leaf, numbered depth first.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raster/image_writers.h"

namespace {

struct OctreeNode {
  uint32_t pixel_count;
  // 64 bits: a picture of more than 16.8 million pixels of one bright colour
  // overflows 32-bit sums.
  uint64_t red_sum, green_sum, blue_sum;
  uint8_t node_level;
  uint8_t is_leaf;
  uint8_t palette_index;
  OctreeNode *children[8];
  OctreeNode *next_reducible;
};

// Nodes come from blocks kept for the life of one quantisation, with a free
// list, so that merging and growing the tree does not call the allocator
// for every pixel.
struct NodeBlock {
  NodeBlock *next;
  OctreeNode nodes[512];
};

struct Octree {
  OctreeNode *root;
  int leaf_count;
  OctreeNode *reducible[9];  // inner nodes of each level, most recent first
  NodeBlock *blocks;
  int block_used;
  OctreeNode *free_nodes;
  bool failed;
};

inline int child_index(int r, int g, int b, int level) {
  const int mask = 0x80 >> level;
  return ((r & mask) ? 4 : 0) | ((g & mask) ? 2 : 0) | ((b & mask) ? 1 : 0);
}

OctreeNode *octree_new_node(Octree *t, int level) {
  OctreeNode *node = t->free_nodes;
  if (node) {
    t->free_nodes = node->next_reducible;
  } else {
    if (!t->blocks || t->block_used == 512) {
      auto *block = static_cast<NodeBlock *>(std::malloc(sizeof(NodeBlock)));
      if (!block) return nullptr;
      block->next = t->blocks;
      t->blocks = block;
      t->block_used = 0;
    }
    node = &t->blocks->nodes[t->block_used++];
  }
  std::memset(node, 0, sizeof *node);
  node->node_level = static_cast<uint8_t>(level);
  if (level < 8) {
    node->next_reducible = t->reducible[level];
    t->reducible[level] = node;
  } else {
    node->is_leaf = 1;
    t->leaf_count++;
  }
  return node;
}

void octree_free(Octree *t, OctreeNode *node) {
  if (!node) return;
  for (OctreeNode *&child : node->children) {
    octree_free(t, child);
    child = nullptr;
  }
  node->next_reducible = t->free_nodes;
  t->free_nodes = node;
}

// Puts one colour into the tree; the leaf that took it, or null when a node
// could not be allocated (the pixel is then dropped).
OctreeNode *octree_insert(Octree *t, int r, int g, int b, uint32_t count) {
  OctreeNode **slot = &t->root;
  for (int level = 0;; ++level) {
    if (!*slot) {
      *slot = octree_new_node(t, level);
      if (!*slot) {
        t->failed = true;
        return nullptr;
      }
    }
    OctreeNode *node = *slot;
    if (node->is_leaf) {
      node->pixel_count += count;
      node->red_sum += uint64_t{static_cast<uint32_t>(r)} * count;
      node->green_sum += uint64_t{static_cast<uint32_t>(g)} * count;
      node->blue_sum += uint64_t{static_cast<uint32_t>(b)} * count;
      return node;
    }
    slot = &node->children[child_index(r, g, b, level)];
  }
}

// Merges the children of the deepest, most recently created inner node.
void octree_reduce(Octree *t) {
  int level = 7;
  while (level > 0 && !t->reducible[level]) --level;
  OctreeNode *node = t->reducible[level];
  if (!node) return;
  t->reducible[level] = node->next_reducible;
  node->next_reducible = nullptr;
  for (OctreeNode *&child : node->children) {
    if (!child) continue;
    node->pixel_count += child->pixel_count;
    node->red_sum += child->red_sum;
    node->green_sum += child->green_sum;
    node->blue_sum += child->blue_sum;
    octree_free(t, child);
    child = nullptr;
    t->leaf_count--;
  }
  node->is_leaf = 1;
  t->leaf_count++;
}

void octree_make_palette(OctreeNode *node, uint8_t *red, uint8_t *green, uint8_t *blue, int *next_index) {
  if (!node) return;
  if (node->is_leaf) {
    const uint64_t n = node->pixel_count ? node->pixel_count : 1;
    const int i = *next_index;
    red[i] = static_cast<uint8_t>(node->red_sum / n);
    green[i] = static_cast<uint8_t>(node->green_sum / n);
    blue[i] = static_cast<uint8_t>(node->blue_sum / n);
    node->palette_index = static_cast<uint8_t>(i);
    ++*next_index;
    return;
  }
  for (OctreeNode *child : node->children) octree_make_palette(child, red, green, blue, next_index);
}

int octree_lookup(const OctreeNode *node, int r, int g, int b) {
  while (node && !node->is_leaf && node->node_level < 8)
    node = node->children[child_index(r, g, b, node->node_level)];
  return node ? node->palette_index : 0;
}

void release(Octree *t) {
  while (t->blocks) {
    NodeBlock *next = t->blocks->next;
    std::free(t->blocks);
    t->blocks = next;
  }
}

}  // namespace

int quantize_octree(const uint8_t *rgb, int w, int h, uint8_t *indices, uint8_t *red, uint8_t *green,
                    uint8_t *blue, const uint8_t *extra, int *extra_index) {
  Octree t;
  std::memset(&t, 0, sizeof t);
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  // A run of equal pixels goes into its leaf at once.
  size_t i = 0;
  while (i < n && !t.failed) {
    const uint8_t *p = rgb + 3 * i;
    size_t run = 1;
    while (i + run < n && run < 0xFFFFFFu && std::memcmp(p, p + 3 * run, 3) == 0) ++run;
    octree_insert(&t, p[0], p[1], p[2], static_cast<uint32_t>(run));
    while (t.leaf_count > 256) octree_reduce(&t);
    i += run;
  }
  // The extra colour (the background of the picture) has a leaf of its own
  // path, so that its lookup names the entry its pixels would get.
  if (extra && !t.failed) {
    octree_insert(&t, extra[0], extra[1], extra[2], 1);
    while (t.leaf_count > 256) octree_reduce(&t);
  }
  int k = 0;
  if (!t.failed) {
    octree_make_palette(t.root, red, green, blue, &k);
    int last = -1, last_index = 0;
    for (i = 0; i < n; ++i) {
      const uint8_t *p = rgb + 3 * i;
      const int c = (p[0] << 16) | (p[1] << 8) | p[2];
      if (c != last) {
        last = c;
        last_index = octree_lookup(t.root, p[0], p[1], p[2]);
      }
      indices[i] = static_cast<uint8_t>(last_index);
    }
    if (extra && extra_index) *extra_index = octree_lookup(t.root, extra[0], extra[1], extra[2]);
  }
  release(&t);
  return t.failed ? -1 : k;
}
