#include "engine/render/internal/draw_batching.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/internal/painter.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

/// What the cofactors of a pose do to a normal, as the shaders' `NormalToWorld` does. The cofactors are worked out
/// once for all the vertices of an item.
class NormalToWorld {
public:
    explicit NormalToWorld(const Mat4& pose) {
        const Vec3 x = pose.columns[0].XYZ(), y = pose.columns[1].XYZ(), z = pose.columns[2].XYZ();
        a = Vec3::Cross(y, z);
        b = Vec3::Cross(z, x);
        c = Vec3::Cross(x, y);
    }

    Vec3 operator()(Vec3 normal) const {
        const Vec3 turned = a * normal.x + b * normal.y + c * normal.z;
        // As `Length` has it, without a call for each vertex.
        const float length = std::sqrt(turned.SquaredLength());
        return length > 0 ? turned / length : normal;
    }

private:
    Vec3 a, b, c;
};

/// The whole triangles of the item's range that the mesh has, as the painter draws them.
IndexRange DrawnRange(const DrawItem& item) {
    const auto available = static_cast<uint32_t>(item.mesh->Indices().size());
    IndexRange range = item.range.value_or(IndexRange{0, available});
    range.first = std::min(range.first, available);
    range.count = std::min(range.count, available - range.first) / 3 * 3;
    return range;
}

}  // namespace

bool DrawBatcher::CanJoin(const DrawItem& item) {
    if (!item.mesh || !item.material || item.properties || !item.bones.empty()) return false;
    const Ref<Shader> shader = item.material->GetShader();
    if (!shader || !shader->Batchable() || item.pass >= shader->PassCount()) return false;
    Mesh& mesh = *item.mesh;
    if (!mesh.IsDrawable() || mesh.VertexCount() > kMostVertices || !mesh.GetSkin().bindPoses.empty() ||
        mesh.BlendShapeCount() > 0)
        return false;
    // A mirrored pose turns the triangles' corners the other way round, which the painter undoes only for a pose.
    return item.toWorld.Determinant() > 0;
}

bool DrawBatcher::SameKind(const DrawItem& a, const DrawItem& b) {
    const bool sameMaterial = a.material == b.material || a.material->DrawsLike(*b.material);
    return sameMaterial && a.texture.Identity() == b.texture.Identity() && a.tint == b.tint && a.state == b.state &&
           a.scissor == b.scissor && a.pass == b.pass;
}

// As the painter resolves it, for each pass that the item draws.
bool DrawBatcher::OrderFree(const DrawItem& item) {
    const Ref<Shader> shader = item.material ? item.material->GetShader() : nullptr;
    if (!shader) return false;
    const int32_t first = item.pass < 0 ? 0 : item.pass;
    const int32_t end = item.pass < 0 ? shader->PassCount() : std::min(item.pass + 1, shader->PassCount());
    for (int32_t pass = first; pass < end; ++pass) {
        RenderState state = shader->PassState(pass);
        item.material->state.ApplyTo(state);
        item.state.ApplyTo(state);
        const bool tested = state.depthTest == Comparison::Less || state.depthTest == Comparison::LessEqual;
        if (state.blend != BlendMode::Opaque || !tested || !state.depthWrite || state.stencil != StencilState{})
            return false;
    }
    return first < end;
}

DrawBatcher::Footprint DrawBatcher::FootprintOf(const DrawItem& item, const Mat4& worldToClip) {
    constexpr float kEverywhere = std::numeric_limits<float>::infinity();
    const Bounds bounds = item.mesh->GetBounds();
    const Mat4 toClip = worldToClip * item.toWorld;
    Footprint footprint{{kEverywhere, kEverywhere}, {-kEverywhere, -kEverywhere}};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 min = bounds.Min(), max = bounds.Max();
        const Vec3 point{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
        const Vec4 clip = toClip * Vec4(point, 1);
        // Behind the eye a corner has no place on the screen, and the box may cover any of it.
        if (!(clip.w > 1e-6f)) return {{-kEverywhere, -kEverywhere}, {kEverywhere, kEverywhere}};
        const Vec2 at{clip.x / clip.w, clip.y / clip.w};
        footprint.min = {std::min(footprint.min.x, at.x), std::min(footprint.min.y, at.y)};
        footprint.max = {std::max(footprint.max.x, at.x), std::max(footprint.max.y, at.y)};
    }
    return footprint;
}

void DrawBatcher::Draw(const DrawList& list, size_t first, size_t end, const Mat4& worldToClip) {
    used = 0;
    bakedUsed = 0;
    for (size_t place = first; place < end; ++place) {
        const DrawItem& item = list[place];
        const bool joinable = CanJoin(item);
        const bool orderFree = place < list.OpaqueCount() && OrderFree(item);
        const Footprint footprint = joinable ? FootprintOf(item, worldToClip) : Footprint{};
        size_t chosen = used;
        if (joinable) {
            // The latest batch of its kind that no later batch lies over it from.
            for (size_t i = used; i-- > 0;) {
                const Batch& batch = batches[i];
                if (batch.joinable && SameKind(list[batch.places.front()], item)) {
                    chosen = i;
                    break;
                }
                if (orderFree && batch.orderFree) continue;
                // Where a draw that did not join lands is not worked out: it may lie over anything.
                if (!batch.joinable) break;
                if (std::ranges::any_of(batch.footprints, [&](const Footprint& f) { return f.Overlaps(footprint); }))
                    break;
            }
        }
        if (chosen == used) {
            if (++used > batches.size()) batches.emplace_back();
            Batch& fresh = batches[chosen];
            fresh.places.clear();
            fresh.footprints.clear();
            fresh.joinable = joinable;
            fresh.orderFree = orderFree;
        }
        Batch& batch = batches[chosen];
        batch.places.push_back(place);
        batch.orderFree = batch.orderFree && orderFree;
        if (joinable) batch.footprints.push_back(footprint);
    }
    for (size_t i = 0; i < used; ++i) Paint(list, batches[i]);
}

void DrawBatcher::Paint(const DrawList& list, const Batch& batch) {
    const DrawItem& lead = list[batch.places.front()];
    if (batch.places.size() == 1) return Painter::Paint(lead);

    if (bakedUsed == baked.size()) {
        baked.push_back(Make<Mesh>());
        baked.back()->SetName("Batch");
    }
    const Ref<Mesh>& mesh = baked[bakedUsed++];
    mesh->Clear();
    std::vector<Vertex>& vertices = mesh->EditVertices();
    std::vector<uint32_t>& indices = mesh->EditIndices();
    for (const size_t place : batch.places) {
        const DrawItem& item = list[place];
        const auto offset = static_cast<uint32_t>(vertices.size());
        const NormalToWorld turn(item.toWorld);
        for (Vertex vertex : item.mesh->Vertices()) {
            vertex.position = item.toWorld.TransformPoint(vertex.position);
            vertex.normal = turn(vertex.normal);
            vertices.push_back(vertex);
        }
        const IndexRange range = DrawnRange(item);
        const std::vector<uint32_t>& own = item.mesh->Indices();
        for (uint32_t at = range.first; at < range.first + range.count; ++at) indices.push_back(own[at] + offset);
    }
    DrawItem joined = lead;
    joined.mesh = mesh;
    joined.toWorld = Mat4::Identity();
    joined.range.reset();
    Painter::Paint(joined);
}

}  // namespace engine
