/*
 * Turns the registered cameras, lights and renderables into GL draw calls once a frame. For each
 * camera, Collect gathers and sorts geometry, Plan merges neighbours into commands, Upload sends
 * the vertices and indices, and Execute issues the draws. Screen cameras draw into the scene
 * target, PostProcess copies that into the screen target with effects, and over-screen renderers
 * go on top before the blit to the window. The passes share one set of scratch lists and one pair
 * of buffers, so each must finish drawing before the next one collects or uploads.
 */
#include "platform/render/renderer.h"

#include <chrono>
#include <cstddef>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl.h"
#include "platform/render/light2d.h"
#include "platform/render/post_effects.h"
#include "platform/render/registry.h"
#include "platform/render/render_targets.h"
#include "platform/render/renderable.h"
#include "platform/render/shader_library.h"
#include "platform/render/sorting.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace kb {
namespace {

constexpr int kMaxSortLevels = 4;  // nested sorting groups beyond three collapse into the outer ones
// Each mask takes one bit of the 64-bit set in Command::masks, so this cannot grow without
// widening that type.
constexpr int kMaxMasks = 64;      // masks per camera that can shape a renderer
// Unit 0 holds a white 2D texture: a material's sampler left unset reads it. The atlas's array
// texture has a unit of its own, since one program may not read two kinds of texture on one unit.
constexpr GLint kWhiteUnit = 0;
constexpr GLint kLightUnit = 1;
constexpr GLint kAtlasUnit = 2;
constexpr GLint kFirstMaterialUnit = 3;
constexpr int kBloomDownscale = 2;
constexpr int kBloomBlurPasses = 2;

// One level of the sort: a renderer's own, or that of a sorting group around it.
struct SortLevel {
  int layer = 0;
  int order = 0;
  float depth = 0;  // minus z: further from the camera (larger z) sorts first
  uint64_t serial = 0;
  auto operator<=>(const SortLevel&) const = default;
};

// Compares level by level from the outermost group inwards. Renderers of one group share that
// group's level, serial included, so nothing from outside can sort between them. When all common
// levels are equal, the shorter key comes first.
struct SortKey {
  std::array<SortLevel, kMaxSortLevels> levels{};
  int count = 0;
  bool operator<(const SortKey& o) const {
    for (int i = 0; i < std::min(count, o.count); i++)
      if (auto c = levels[i] <=> o.levels[i]; c != 0) return c < 0;
    return count < o.count;
  }
};

SortLevel LevelOf(const std::string& layer, int order, float z, uint64_t serial) {
  return {SortingLayers::IndexOf(layer), order, -z, serial};
}

// Depth-first places of the objects under tree-ordered groups, numbered once a frame from the
// outermost such group so that nested ones share its numbering.
class TreeOrder {
 public:
  void Clear() { places_.clear(); }
  // Numbers the whole tree on the first request and answers later ones from the map. A root gets
  // 0, its first child 1, that child's own child 2, and the root's second child 3. The map holds
  // raw pointers and old places, so it must be cleared before objects are moved or destroyed
  // between frames.
  int PlaceOf(const SceneObject& outermost, const SceneObject& o) {
    if (!places_.contains(&outermost)) {
      int next = 0;
      Number(outermost, next);
    }
    auto it = places_.find(&o);
    return it == places_.end() ? 0 : it->second;
  }

 private:
  void Number(const SceneObject& o, int& next) {
    places_[&o] = next++;
    for (const Ref<SceneObject>& child : o.Children())
      if (const SceneObject* c = child.Get()) Number(*c, next);
  }
  std::unordered_map<const SceneObject*, int> places_;
};

// Builds the sort key by walking from the renderable's object up through its parents and noting
// each enabled sorting group, the object's own included. Also reports through overScreen whether
// one of those groups draws over the screen.
SortKey KeyOf(const Renderable& r, TreeOrder& tree, bool* overScreen) {
  struct Level {
    const SceneObject* object;
    const SortingGroup* group;  // null for the renderable's own level
  };
  std::array<Level, 16> found;
  int n = 0;
  const SceneObject* outermostTree = nullptr;
  *overScreen = false;
  for (const SceneObject* o = &r.Object(); o && n < int(found.size()); o = o->ParentPtr())
    if (const SortingGroup* g = o->Get<SortingGroup>(); g && g->IsEnabled()) {
      found[size_t(n++)] = {o, g};
      // The walk goes outwards, so the last assignment wins and leaves the outermost tree-ordered
      // group.
      if (g->SortsInTreeOrder()) outermostTree = o;
      if (g->DrawsOverScreen()) *overScreen = true;
    }
  // Outermost first, the renderable's own level last.
  std::array<Level, kMaxSortLevels> levels;
  // The last level is reserved for the renderable itself. With five groups, kept is 3: levels 0 to
  // 2 take found[4], found[3] and found[2], the two innermost groups drop out, and level 3 is the
  // renderable.
  int kept = std::min(n, kMaxSortLevels - 1);
  for (int i = 0; i < kept; i++) levels[size_t(i)] = found[size_t(n - 1 - i)];
  levels[size_t(kept)] = {&r.Object(), nullptr};
  SortKey key;
  key.count = kept + 1;
  for (int i = 0; i < key.count; i++) {
    const Level& l = levels[size_t(i)];
    // A level directly below a tree-ordered group is placed by its position in the hierarchy, and
    // its own layer, order and z are ignored. Such a group is an ancestor, so outermostTree is set
    // whenever this is true.
    bool inTree = i > 0 && levels[size_t(i - 1)].group->SortsInTreeOrder();
    uint64_t serial = l.group ? l.group->Serial() : r.Serial();
    if (inTree)
      key.levels[size_t(i)] = {0, tree.PlaceOf(*outermostTree, *l.object), 0, serial};
    else if (l.group)
      key.levels[size_t(i)] =
          LevelOf(l.group->sortingLayer, l.group->orderInLayer, l.object->Position().z, serial);
    else
      key.levels[size_t(i)] = LevelOf(r.sortingLayer, r.orderInLayer, l.object->Position().z, serial);
  }
  return key;
}

struct Entry {
  uint32_t item;
  SortKey key;
};

// A mask found by Collect. It is kept apart from the entries because it draws only into the
// stencil and has no place in the sorted picture.
struct MaskEntry {
  uint32_t item;
  float cutoff;
  bool customRange;
  SortLevel front, back;  // layer and order only
  // A mask inside a sorting group shapes only that group's renderers: the level of its innermost
  // group in the sort keys (-1 for a mask in no group) and that group's serial.
  int groupLevel = -1;
  uint64_t groupSerial = 0;
};

enum class StencilMode { Off, Inside, Outside };

// One step for Execute, in the order it must run. A Draw covers count indices from first; a
// WriteMasks replaces the stencil contents for the draws after it.
struct Command {
  enum Kind { Draw, WriteMasks } kind = Draw;
  int page = -1;
  const Material* material = nullptr;
  ShaderProgram* program = nullptr;
  StencilMode stencil = StencilMode::Off;
  uint64_t masks = 0;  // WriteMasks: which masks shape what follows
  uint32_t first = 0;  // into the sorted indices
  uint32_t count = 0;
};

// Goes back to unit 0 afterwards, because other code binds textures without choosing a unit first.
void BindAtlas(int page) {
  glActiveTexture(GLenum(GL_TEXTURE0 + kAtlasUnit));
  Atlas::Get().Bind(page);
  glActiveTexture(GL_TEXTURE0);
}

// Tells whether an item can extend the last command. A WriteMasks command never matches, so a draw
// is never merged across a stencil change. The pointer test spares computing batch keys when both
// items use the same material object.
bool SameBatch(const Command& c, int page, const Material& m, ShaderProgram* program, StencilMode stencil) {
  return c.kind == Command::Draw && Atlas::Get().SameTexture(c.page, page) && c.program == program &&
         c.stencil == stencil && (c.material == &m || c.material->BatchKey() == m.BatchKey());
}

void SetBlend(BlendMode blend) {
  glEnable(GL_BLEND);
  switch (blend) {
    case BlendMode::Alpha:
      // Alpha has its own factors so that the target collects coverage: 0.5 drawn over 0.5 gives
      // 0.5 + 0.5 * 0.5 = 0.75. The other two modes leave the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Multiply:
      glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
      break;
  }
}

// Decides whether a mask shapes the renderer with this key. A grouped mask needs the same group at
// the same level, with at least one further level below it in the key.
bool MaskApplies(const MaskEntry& m, const SortKey& key) {
  if (m.groupLevel >= 0 &&
      (key.count <= m.groupLevel + 1 || key.levels[size_t(m.groupLevel)].serial != m.groupSerial))
    return false;
  if (!m.customRange) return true;
  const SortLevel& top = key.levels[0];
  auto at = std::pair(top.layer, top.order);
  // The range leaves out its back end and includes its front end. With back at order 0 and front
  // at order 5 on one layer, orders 1 to 5 are masked and 0 is not. A grouped renderer is judged
  // by its outermost group, since top is level 0.
  return std::pair(m.back.layer, m.back.order) < at && at <= std::pair(m.front.layer, m.front.order);
}

// Stops NaN and infinity from reaching uniforms and clamps; std::max and std::clamp do not
// reliably remove NaN.
float Finite(float v, float fallback = 0) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

// Everything that lives in the GL context: made on the first frame under a context, and again
// under a new one (the old one's objects died with it).
struct Renderer::Gpu {
  uint64_t generation = 0;
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, emptyVao = 0;
  GLuint whiteTexture = 0, blackTexture = 0;
  ShaderLibrary shaders;
  RenderTarget scene, screen, light, bloomA, bloomB;
  bool screenDrawn = false;

  // Per-camera scratch, kept to reuse its memory.
  DrawList list;
  std::vector<Entry> entries;
  std::vector<MaskEntry> masks;
  std::vector<uint32_t> sorted;
  std::vector<uint32_t> maskFirst;
  std::vector<Command> commands;
  TreeOrder tree;
  std::vector<Vertex> lightVertices;
  std::vector<uint32_t> lightIndices;

  // Set by Renderer before each use, as the drawing methods write through it without a check.
  RenderStats* stats = nullptr;
  bool batching = true;

  bool Ready();
  void Make();
  void BindVertexFormat() const;
  void Upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);

  void DrawFrame();
  void DrawCamera(Camera& camera, bool toScreen);
  // One pass: a camera's view of the world, or (camera null) what draws over the screen.
  void Collect(const Camera* camera);
  void Plan();
  void Execute(const Mat4& viewProjection, bool lit, glm::ivec2 targetSize);
  void DrawOverScreen(glm::ivec2 size);
  bool DrawLights(const Camera& camera, glm::ivec4 rect, const RenderTarget& into);
  void PostProcess(glm::ivec2 size);
  void FullScreen(ShaderProgram& program);
  void SetMaterialUniforms(ShaderProgram& program, const Material& material);
};

bool Renderer::Gpu::Ready() {
  // A changed generation means every GL name held here belongs to a dead context, even though the
  // numbers are still non-zero.
  if (generation != Window::ContextGeneration() || !vao) Make();
  return vao != 0;
}

void Renderer::Gpu::Make() {
  // The objects of an older context are gone with it: forget them without deleting.
  shaders.Forget();
  // Plain assignment, not Release(): the old names may already belong to other objects in the new
  // context, and deleting them would destroy those.
  scene = screen = light = bloomA = bloomB = RenderTarget();
  screenDrawn = false;
  generation = Window::ContextGeneration();
  glGenVertexArrays(1, &vao);
  glGenVertexArrays(1, &emptyVao);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The index buffer binding is stored in the vertex array, so it has to be made while vao is
  // bound. Upload relies on this and binds only the vertex buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  BindVertexFormat();
  glBindVertexArray(0);
  const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
  whiteTexture = gl::MakeTexture(1, 1, &white);
  blackTexture = gl::MakeTexture(1, 1, &black);
}

// Describes Vertex to the bound vertex array, reading from the bound GL_ARRAY_BUFFER; both must be
// bound first. A change to a Vertex field's type or size has to be matched here.
void Renderer::Gpu::BindVertexFormat() const {
  const auto stride = GLsizei(sizeof(Vertex));
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(kAttributePosition);
  glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kAttributeUv);
  glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kAttributeColor);
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
  glEnableVertexAttribArray(kAttributeParams0);
  glVertexAttribPointer(kAttributeParams0, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, params)));
  glEnableVertexAttribArray(kAttributeParams1);
  // The eight parameter slots travel as two vec4 attributes. This one starts four floats in and
  // carries slots 4 to 7, so _Tiling (slots 4 and 5) arrives in its x and y.
  glVertexAttribPointer(kAttributeParams1, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(Vertex, params) + 4 * sizeof(float)));
  glEnableVertexAttribArray(kAttributeLocal);
  glVertexAttribPointer(kAttributeLocal, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, local)));
  glEnableVertexAttribArray(kAttributePictureRect);
  glVertexAttribPointer(kAttributePictureRect, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(Vertex, pictureRect)));
  glEnableVertexAttribArray(kAttributeLayer);
  glVertexAttribPointer(kAttributeLayer, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, layer)));
}

// Replaces the contents of both shared buffers and leaves vao bound. Lights and sprites use the
// same buffers, so the light pass has to draw before a camera uploads its sprites.
void Renderer::Gpu::Upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);
}

void Renderer::Gpu::DrawFrame() {
  std::vector<Camera*> cameras;
  for (const Ref<Camera>& ref : RenderRegistry::Get().cameras.Items())
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) cameras.push_back(c);
  // Render-texture cameras first (the screen may show their pictures), then by depth and creation.
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    // False sorts before true, so cameras with a target texture come first. The serial settles
    // equal depths and keeps the order steady from frame to frame.
    return std::tuple(!a->targetTexture, a->depth, a->Serial()) <
           std::tuple(!b->targetTexture, b->depth, b->Serial());
  });
  glm::ivec2 size = Window::Current()->Size();
  // If either target cannot be made the frame is skipped, and the window keeps what it had.
  if (!scene.Ensure(size, true) || !screen.Ensure(size, true)) return;
  scene.Bind();
  // glClear obeys the scissor, so a leftover rectangle would leave part of the scene uncleared.
  // Areas that no camera covers stay black.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.x, size.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  tree.Clear();
  for (Camera* c : cameras) DrawCamera(*c, !c->targetTexture);
  // Effects read the finished scene and write to screen; what draws over the screen is added
  // afterwards and so is not bloomed or darkened.
  PostProcess(size);
  DrawOverScreen(size);
  // Show the picture: copy it into the window's back buffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  screenDrawn = true;
}

// Draws one camera into the scene target or into its own texture. Lights are computed for screen
// cameras only; a camera with a target texture draws unlit.
void Renderer::Gpu::DrawCamera(Camera& camera, bool toScreen) {
  glm::ivec2 targetSize = camera.TargetSize();
  glm::ivec4 rect = camera.PixelRect();
  const RenderTarget* into = &scene;
  if (toScreen) {
    scene.Bind();
  } else if (!camera.targetTexture->Bind()) {
    return;
  }
  bool lit = toScreen && DrawLights(camera, rect, *into);
  // DrawLights may have left the light buffer bound, so the real target is bound again before
  // clearing.
  if (toScreen)
    scene.Bind();
  else
    camera.targetTexture->Bind();
  glViewport(rect.x, rect.y, rect.z, rect.w);
  glEnable(GL_SCISSOR_TEST);
  // Limits the clear as well as the drawing to this camera's rectangle, so pictures of earlier
  // cameras outside it survive.
  glScissor(rect.x, rect.y, rect.z, rect.w);
  Color bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, bg.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  Collect(&camera);
  Plan();
  // Uploads the index list that Plan reordered, not list.indices, because the commands' offsets
  // refer to the reordered one.
  Upload(list.vertices, sorted);
  Execute(camera.ViewProjection(), lit, targetSize);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
}

// Fills list, entries and masks for one pass, then sorts the entries. Culling masks apply only
// when there is a camera; the over-screen pass takes every layer.
void Renderer::Gpu::Collect(const Camera* camera) {
  list.Clear();
  entries.clear();
  masks.clear();
  for (const Ref<Renderable>& ref : RenderRegistry::Get().renderables.Items()) {
    const Renderable* r = ref.Get();
    if (!r || !r->IsActiveAndEnabled()) continue;
    const SceneObject& object = r->Object();
    if (camera && !(camera->cullingMask & (1u << unsigned(object.Layer())))) continue;
    bool overScreen = false;
    SortKey key = KeyOf(*r, tree, &overScreen);
    // Sends each renderer to one kind of pass only: over-screen ones are skipped by cameras, and
    // all others are skipped when camera is null.
    if (overScreen != (camera == nullptr)) continue;
    size_t before = list.items.size();
    r->Emit(list);
    // A renderer that emitted nothing gets no entry; without this check it would point at the
    // previous renderer's item.
    if (list.items.size() == before) continue;
    auto item = uint32_t(list.items.size() - 1);
    if (const auto* mask = dynamic_cast<const SpriteMask*>(r)) {
      if (masks.size() >= kMaxMasks) {
        Log::Warningf("More than {} sprite masks in one view: {} ignored", kMaxMasks, object.name);
        continue;
      }
      // A mask in no group has a key of one level, giving -1. Inside two nested groups the key has
      // three levels, giving 1, the inner group.
      int groupLevel = key.count - 2;  // the mask's own level is last; its innermost group before it
      masks.push_back({item, Finite(mask->alphaCutoff), mask->customRange,
                       LevelOf(mask->front.layer, mask->front.order, 0, 0),
                       LevelOf(mask->back.layer, mask->back.order, 0, 0), groupLevel,
                       groupLevel >= 0 ? key.levels[size_t(groupLevel)].serial : 0});
      continue;
    }
    entries.push_back({item, key});
  }
  // Adds up over all passes, so a renderer seen by two cameras counts twice.
  stats->renderers += int(entries.size());
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

// Turns the sorted entries into commands and a matching index list. Only neighbours are merged,
// which keeps the sorted order: items with batches A, A, B, A make three draws, not two.
void Renderer::Gpu::Plan() {
  sorted.clear();
  commands.clear();
  maskFirst.clear();
  // Mask shapes go first in the index buffer, drawn into the stencil whenever the set changes.
  for (const MaskEntry& m : masks) {
    const DrawItem& item = list.items[m.item];
    maskFirst.push_back(uint32_t(sorted.size()));
    sorted.insert(sorted.end(), list.indices.begin() + item.firstIndex,
                  list.indices.begin() + item.firstIndex + item.indexCount);
  }
  uint64_t stencilHolds = 0;
  // Makes the first masked item write the stencil even when its set is 0, which would otherwise
  // look equal to the initial stencilHolds.
  bool stencilWritten = false;
  for (const Entry& e : entries) {
    const DrawItem& item = list.items[e.item];
    MaskInteraction interaction = item.source->maskInteraction;
    StencilMode stencil = interaction == MaskInteraction::None                ? StencilMode::Off
                          : interaction == MaskInteraction::VisibleInsideMask ? StencilMode::Inside
                                                                              : StencilMode::Outside;
    if (stencil != StencilMode::Off) {
      // Bit i stands for masks[i], so masks 0 and 2 together give 5. Unmasked items skip this and
      // never touch the stencil, so the set written earlier still holds for the next masked item.
      uint64_t set = 0;
      for (size_t i = 0; i < masks.size(); i++)
        if (MaskApplies(masks[i], e.key)) set |= uint64_t(1) << i;
      if (!stencilWritten || set != stencilHolds) {
        commands.push_back({.kind = Command::WriteMasks, .masks = set});
        stencilHolds = set;
        stencilWritten = true;
      }
    }
    ShaderProgram* program = shaders.Sprite(item.material->Shader());
    // An item whose shader is unavailable is left out, and the rest of the picture is still drawn.
    if (!program) continue;
    if (!batching || commands.empty() ||
        !SameBatch(commands.back(), item.page, *item.material, program, stencil))
      commands.push_back({.kind = Command::Draw,
                          .page = item.page,
                          .material = item.material,
                          .program = program,
                          .stencil = stencil,
                          .first = uint32_t(sorted.size())});
    // Copying indices in drawing order makes each command one unbroken range. Two quads of six
    // indices that share a batch become a single draw with count 12.
    sorted.insert(sorted.end(), list.indices.begin() + item.firstIndex,
                  list.indices.begin() + item.firstIndex + item.indexCount);
    commands.back().count += item.indexCount;
  }
}

// Sends a material's uniforms to the program, which must already be in use. Textures take units
// from kFirstMaterialUnit upwards, clear of the white, light and atlas units.
void Renderer::Gpu::SetMaterialUniforms(ShaderProgram& program, const Material& material) {
  GLint unit = kFirstMaterialUnit;
  for (const auto& [name, value] : material.Uniforms()) {
    GLint at = program.Location(name);
    // A negative location means that the linked shader has no such active uniform, and the texture
    // unit is not used up.
    if (at < 0) continue;
    if (const float* f = std::get_if<float>(&value)) {
      glUniform1f(at, *f);
    } else if (const Color* c = std::get_if<Color>(&value)) {
      glUniform4f(at, c->r, c->g, c->b, c->a);
    } else if (const Vec4* v = std::get_if<Vec4>(&value)) {
      glUniform4f(at, v->x, v->y, v->z, v->w);
    } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
      glActiveTexture(GLenum(GL_TEXTURE0 + unit));
      glBindTexture(GL_TEXTURE_2D, *t ? (*t)->GlName() : whiteTexture);
      glUniform1i(at, unit++);
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

// Runs the planned commands against the bound target and the uploaded buffers. Stencil and blend
// state are set per command, so callers need not prepare them, but they must turn the stencil test
// off afterwards.
void Renderer::Gpu::Execute(const Mat4& viewProjection, bool lit, glm::ivec2 targetSize) {
  glActiveTexture(GLenum(GL_TEXTURE0 + kWhiteUnit));
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glActiveTexture(GLenum(GL_TEXTURE0 + kLightUnit));
  // Without lights the light sampler still gets a valid texture, and uLit tells the shader which
  // case it is in.
  glBindTexture(GL_TEXTURE_2D, lit ? light.texture : whiteTexture);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);
  auto useProgram = [&](ShaderProgram& p) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Location("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1i(p.Location("uTexture"), kAtlasUnit);
    glUniform1i(p.Location("uLight"), kLightUnit);
    glUniform1f(p.Location("uLit"), lit ? 1.0f : 0.0f);
    glUniform2f(p.Location("uTargetSize"), float(targetSize.x), float(targetSize.y));
  };
  auto offset = [](uint32_t first) {
    return reinterpret_cast<const void*>(size_t(first) * sizeof(uint32_t));
  };
  for (const Command& c : commands) {
    if (c.kind == Command::WriteMasks) {
      // Starts each mask set from zero. If the mask shader is missing the stencil stays empty:
      // inside-mask draws then show nothing and outside-mask draws show whole.
      glClear(GL_STENCIL_BUFFER_BIT);
      ShaderProgram* maskProgram = shaders.Sprite("mask");
      if (!maskProgram) continue;
      useProgram(*maskProgram);
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_ALWAYS, 1, 0xff);
      // Every fragment the mask shader keeps writes the reference value 1, and discarded ones
      // write nothing. Overlapping masks therefore act as a union.
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      for (size_t i = 0; i < masks.size(); i++) {
        if (!(c.masks & (uint64_t(1) << i))) continue;
        const DrawItem& item = list.items[masks[i].item];
        BindAtlas(item.page);
        glUniform1f(maskProgram->Location("uAlphaCutoff"), masks[i].cutoff);
        glDrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_INT, offset(maskFirst[i]));
        stats->drawCalls++;
      }
      // Must be restored before going on, as the colour mask would also silence later draws and
      // colour clears.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      continue;
    }
    useProgram(*c.program);
    SetMaterialUniforms(*c.program, *c.material);
    BindAtlas(c.page);
    SetBlend(c.material->Blend());
    if (c.stencil == StencilMode::Off) {
      glDisable(GL_STENCIL_TEST);
    } else {
      glEnable(GL_STENCIL_TEST);
      // Drawing must not alter the stencil, because several commands may test against the same
      // mask shapes.
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      glStencilFunc(c.stencil == StencilMode::Inside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xff);
    }
    glDrawElements(GL_TRIANGLES, GLsizei(c.count), GL_UNSIGNED_INT, offset(c.first));
    stats->drawCalls++;
    // Counts sprite batches only; mask shapes and lights add to drawCalls but not here.
    stats->batches++;
  }
  glBindVertexArray(0);
}

// Draws the renderers of over-screen groups onto the finished screen image. It needs PostProcess
// to have filled screen first, and it clears only the stencil to keep that picture.
void Renderer::Gpu::DrawOverScreen(glm::ivec2 size) {
  Collect(nullptr);
  if (entries.empty()) return;
  screen.Bind();
  glViewport(0, 0, size.x, size.y);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  Plan();
  Upload(list.vertices, sorted);
  // World coordinates are pixels from the bottom-left; z is left to the sort, not to depth.
  Mat4 pixels = glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1e6f, 1e6f);
  Execute(pixels, false, size);
  glDisable(GL_STENCIL_TEST);
}

// Draws the light buffer for one camera and returns whether the scene should be lit. With no
// active light on the camera's layers it returns false and the scene shows at full brightness; one
// light of any kind is enough to switch lighting on.
bool Renderer::Gpu::DrawLights(const Camera& camera, glm::ivec4 rect, const RenderTarget& into) {
  Color ambient{0, 0, 0, 1};
  lightVertices.clear();
  lightIndices.clear();
  bool any = false;
  for (const Ref<Light2D>& ref : RenderRegistry::Get().lights.Items()) {
    const Light2D* l = ref.Get();
    if (!l || !l->IsActiveAndEnabled()) continue;
    if (!(camera.cullingMask & (1u << unsigned(l->Object().Layer())))) continue;
    any = true;
    float intensity = std::max(Finite(l->intensity), 0.0f);
    if (l->type == LightType::Global) {
      // Global lights add up into the clear colour and need no geometry.
      ambient = ambient + Color(l->color.r, l->color.g, l->color.b, 0) * intensity;
      continue;
    }
    float outer = std::max(Finite(l->outerRadius), 0.0f);
    // A light without reach draws nothing, yet it has already set any, so the scene still counts
    // as lit.
    if (outer <= 0) continue;
    float inner = std::clamp(Finite(l->innerRadius), 0.0f, outer);
    Vec3 c = l->Object().Position();
    // Lights reuse the vertex parameter slots for their own values: inner radius, outer radius,
    // falloff and intensity in slots 0 to 3.
    std::array<float, kVertexParameterSlots> params{inner, outer, std::max(Finite(l->falloff, 1), 0.0f),
                                                    intensity};
    Color32 color = l->color.To32();
    auto base = uint32_t(lightVertices.size());
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Each light is a square around its centre, with the corner's offset from the centre passed
    // along. A light at (10, 2) with outer radius 4 covers (6, -2) to (14, 6).
    for (Vec2 k : corners) lightVertices.push_back({c + Vec3(k * outer, 0), k * outer, color, params});
    lightIndices.insert(lightIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (!any) return false;
  // The buffer has the size of the camera's target, so one pixel rectangle serves both. If it
  // cannot be made, the camera falls back to unlit drawing.
  if (!light.Ensure(into.size, false)) return false;
  light.Bind();
  glViewport(rect.x, rect.y, rect.z, rect.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x, rect.y, rect.z, rect.w);
  // Ambient light is stored at half strength, so values up to 2 fit into 0..1 before clamping: 1.6
  // is stored as 0.8.
  glClearColor(Clamp01(ambient.r * 0.5f), Clamp01(ambient.g * 0.5f), Clamp01(ambient.b * 0.5f), 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ShaderProgram* program = shaders.Sprite("light");
  if (program && !lightIndices.empty()) {
    Upload(lightVertices, lightIndices);
    Mat4 viewProjection = camera.ViewProjection();
    glUseProgram(program->id);
    glUniformMatrix4fv(program->Location("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glEnable(GL_BLEND);
    // Lights are summed with each other and with the ambient clear colour, so their order does not
    // matter.
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawElements(GL_TRIANGLES, GLsizei(lightIndices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    stats->drawCalls++;
  }
  glDisable(GL_SCISSOR_TEST);
  return true;
}

// Draws one triangle without vertex data, so the vertex shader has to make its positions from the
// vertex index. The caller binds the target and textures and sets the viewport and uniforms;
// emptyVao is there because core profiles refuse to draw without a vertex array.
void Renderer::Gpu::FullScreen(ShaderProgram& program) {
  glUseProgram(program.id);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  stats->postPasses++;
}

void Renderer::Gpu::PostProcess(glm::ivec2 size) {
  const PostEffects& fx = PostEffects::Get();
  // Each pass must replace its target's pixels, and sprite drawing may have left blending on.
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  // Black adds nothing, so the composite shader can sample a bloom texture whether or not bloom
  // ran.
  GLuint bloomTexture = blackTexture;
  ShaderProgram* bright = shaders.Post("bloom_bright");
  ShaderProgram* blur = shaders.Post("bloom_blur");
  // A 1920x1080 window blurs at 960x540. The lower bound of 1 matters for a window one pixel wide,
  // where the division gives 0.
  glm::ivec2 half = glm::max(size / kBloomDownscale, glm::ivec2(1));
  if (fx.bloom.enabled && bright && blur && bloomA.Ensure(half, false) && bloomB.Ensure(half, false)) {
    glViewport(0, 0, half.x, half.y);
    bloomA.Bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    glUseProgram(bright->id);
    glUniform1i(bright->Location("uSource"), 0);
    glUniform1f(bright->Location("uThreshold"), Finite(fx.bloom.threshold, 1));
    FullScreen(*bright);
    for (int pass = 0; pass < kBloomBlurPasses; pass++) {
      for (int axis = 0; axis < 2; axis++) {
        // The two targets swap roles on each axis, since a texture may not be read while it is
        // drawn into. Each pair ends in bloomA, which is why that one is used below.
        const RenderTarget& from = axis == 0 ? bloomA : bloomB;
        const RenderTarget& to = axis == 0 ? bloomB : bloomA;
        to.Bind();
        glBindTexture(GL_TEXTURE_2D, from.texture);
        glUseProgram(blur->id);
        glUniform1i(blur->Location("uSource"), 0);
        // One texel along the current axis, in texture coordinates: 1/960 across for a buffer 960
        // wide.
        glUniform2f(blur->Location("uStep"), axis == 0 ? 1.0f / float(half.x) : 0,
                    axis == 1 ? 1.0f / float(half.y) : 0);
        FullScreen(*blur);
      }
    }
    bloomTexture = bloomA.texture;
  }
  ShaderProgram* composite = shaders.Post("composite");
  screen.Bind();
  // The bloom passes left a half-size viewport behind.
  glViewport(0, 0, size.x, size.y);
  // Without the composite shader the scene is copied over unchanged, so the game stays visible
  // with no effects.
  if (!composite) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen.framebuffer);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return;
  }
  glUseProgram(composite->id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.texture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloomTexture);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(composite->Location("uScene"), 0);
  glUniform1i(composite->Location("uBloom"), 1);
  glUniform1f(composite->Location("uBloomIntensity"),
              fx.bloom.enabled ? std::max(Finite(fx.bloom.intensity), 0.0f) : 0);
  const VignetteSettings& v = fx.vignette;
  glUniform1f(composite->Location("uVignetteIntensity"), v.enabled ? Clamp01(Finite(v.intensity)) : 0);
  glUniform1f(composite->Location("uVignetteSmoothness"),
              std::clamp(Finite(v.smoothness, 0.5f), 0.01f, 1.0f));
  glUniform4f(composite->Location("uVignetteColor"), v.color.r, v.color.g, v.color.b, 1);
  FullScreen(*composite);
}

// ---- the public face ----

Renderer& Renderer::Get() {
  // Built on the first call, and the constructor is what hooks drawing into the world, so nothing
  // is drawn each frame until someone has called Get().
  static Renderer renderer;
  return renderer;
}

Renderer::Renderer() : gpu_(std::make_unique<Gpu>()) {
  World::Get().AddSystem(Phase::Draw, [this] {
    if (drawEachFrame_) DrawFrame();
  });
}

// Defined here because destroying the unique_ptr needs the complete Gpu type, which the header
// does not have.
Renderer::~Renderer() = default;

void Renderer::DrawFrame() {
  if (!Window::Current()) {
    if (!warnedNoWindow_) Log::Warning("Renderer: no window is open, so nothing is drawn");
    warnedNoWindow_ = true;
    return;
  }
  auto start = std::chrono::steady_clock::now();
  stats_ = {};
  if (!gpu_->Ready()) return;
  gpu_->stats = &stats_;
  gpu_->batching = batching_;
  gpu_->DrawFrame();
  // Measures the time spent issuing commands; the GPU may still be working on them.
  stats_.cpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::Finish() {
  if (Window::Current()) glFinish();
}

// Draws one render-texture camera outside the normal frame. Its counts are added to the current
// stats, which only DrawFrame resets.
bool Renderer::DrawCameraNow(Camera& camera) {
  if (!Window::Current() || !camera.targetTexture || !gpu_->Ready()) return false;
  gpu_->stats = &stats_;
  gpu_->batching = batching_;
  // Objects may have moved in the hierarchy since the last frame, so their places are numbered
  // afresh.
  gpu_->tree.Clear();
  gpu_->DrawCamera(camera, false);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// Reads back the last finished screen image, with effects and over-screen drawing included. The
// picture is empty before the first frame and after a context change until a new frame is drawn.
Picture Renderer::Screenshot() {
  if (!Window::Current() || !gpu_->screenDrawn || gpu_->generation != Window::ContextGeneration()) return {};
  glm::ivec2 size = gpu_->screen.size;
  Picture p(size.x, size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->screen.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // OpenGL returns the bottom row first, which is the row order Picture uses, so no flip is
  // needed.
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, p.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return p;
}

}  // namespace kb
