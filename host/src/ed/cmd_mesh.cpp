// MESH: a mesh primitive (box, wedge, pyramid, cone, cylinder, sphere, torus) made of
// flat faces, with smoothness level 0. Round primitives have eight segments around.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_solids.h"

namespace host::ed {
namespace {

// Eight segments drive around(), the sphere, the torus, the cylinder and the cone. The sphere uses
// half as many latitude bands (four), so it has three inner rings.
constexpr int kSegments = 8;

// Collects vertices and a flat face list in which each face is its corner count followed by the
// corner indices. The builder is never cleared, so each one makes a single mesh.
class MeshBuilder {
 public:
  // Indices run from 0 in the order of the add calls, and faces refer to vertices by these
  // numbers.
  int add(const AcGePoint3d& p) {
    vertices_.append(p);
    return vertices_.length() - 1;
  }
  // For example, face({0, 3, 2, 1}) appends 4, 0, 3, 2, 1 to the face list.
  void face(std::initializer_list<int> corners) {
    faces_.append(static_cast<Adesk::Int32>(corners.size()));
    for (int c : corners) faces_.append(c);
  }
  void append() {
    auto* mesh = new AcDbSubDMesh();
    // A mesh that rejects the arrays was never added to the drawing, so it is deleted here and
    // nothing is appended.
    if (mesh->setSubDMesh(vertices_, faces_) != Acad::eOk) {
      delete mesh;
      print(L"The mesh could not be made.\n");
      return;
    }
    appendToCurrentSpace(mesh);
  }

 private:
  AcGePoint3dArray vertices_;
  AcArray<Adesk::Int32> faces_;
};

// Point i of kSegments on a circle of radius r around c, raised by z. For example, i = 2 gives t =
// π/2, the point (c.x, c.y + r, c.z + z).
AcGePoint3d around(const AcGePoint3d& c, double r, int i, double z) {
  double t = 2 * std::numbers::pi * i / kSegments;
  return AcGePoint3d(c.x + r * std::cos(t), c.y + r * std::sin(t), c.z + z);
}

// A box or a wedge over the corners a and b (in XY), of height h. The wedge slopes from
// its full height over the first x down to the other x.
void boxMesh(const AcGePoint3d& a, const AcGePoint3d& b, double h, bool wedge) {
  MeshBuilder m;
  // Sorting the corners lets the two picks come in any order. The base lies at the first corner's
  // Z.
  double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  double z = a.z;
  int p0 = m.add({x0, y0, z}), p1 = m.add({x1, y0, z}), p2 = m.add({x1, y1, z}), p3 = m.add({x0, y1, z});
  // Only the two top corners over x0 are made here, because the wedge needs no others.
  int q0 = m.add({x0, y0, z + h}), q3 = m.add({x0, y1, z + h});
  // The bottom lists its corners in the reverse order of the top face (q0, q1, q2, q3).
  m.face({p0, p3, p2, p1});  // bottom
  m.face({p3, p0, q0, q3});  // the full-height side
  // The wedge has 6 vertices and 5 faces: two triangular ends and a slope running from the bottom
  // edge at x1 up to the top edge at x0.
  if (wedge) {
    m.face({p0, p1, q0});
    m.face({p2, p3, q3});
    m.face({p1, p2, q3, q0});  // the slope
  } else {
    // The box adds the other two top corners, giving 8 vertices and 6 faces.
    int q1 = m.add({x1, y0, z + h}), q2 = m.add({x1, y1, z + h});
    m.face({q0, q1, q2, q3});
    m.face({p0, p1, q1, q0});
    m.face({p1, p2, q2, q1});
    m.face({p2, p3, q3, q2});
  }
  m.append();
}

// A prism or a pyramid over a regular base (sides corners), from radius r at the base to
// top at height h.
void roundMesh(const AcGePoint3d& c, double r, double top, double h, int sides) {
  MeshBuilder m;
  std::vector<int> base, upper;
  // Base corner 0 always lies on +X from the centre. With four sides the corners sit at 0°, 90°,
  // 180° and 270°.
  for (int i = 0; i < sides; ++i) {
    double t = 2 * std::numbers::pi * i / sides;
    base.push_back(m.add({c.x + r * std::cos(t), c.y + r * std::sin(t), c.z}));
  }
  int apex = -1;
  // Any top that is not above zero, including a negative one, gives a single apex instead of a top
  // ring.
  if (top > 0) {
    for (int i = 0; i < sides; ++i) {
      double t = 2 * std::numbers::pi * i / sides;
      upper.push_back(m.add({c.x + top * std::cos(t), c.y + top * std::sin(t), c.z + h}));
    }
  } else {
    apex = m.add({c.x, c.y, c.z + h});
  }
  // The bottom centre fans the base into triangles. A lid centre exists only when there is a top
  // ring; otherwise it stays -1 and is never used.
  int bottom = m.add(c), lid = top > 0 ? m.add({c.x, c.y, c.z + h}) : -1;
  for (int i = 0; i < sides; ++i) {
    // j wraps so the last side meets the first. For example, with sides = 4, i = 3 gives j = 0.
    int j = (i + 1) % sides;
    m.face({bottom, base[j], base[i]});
    if (top > 0) {
      m.face({base[i], base[j], upper[j], upper[i]});
      m.face({lid, upper[i], upper[j]});
    } else {
      m.face({base[i], base[j], apex});
    }
  }
  m.append();
}

void sphereMesh(const AcGePoint3d& c, double r) {
  MeshBuilder m;
  constexpr int kRings = kSegments / 2;
  // With 3 rings of 8 points plus the two poles, the mesh has 26 vertices and 32 faces: 16 pole
  // triangles and 16 quads.
  int south = m.add({c.x, c.y, c.z - r}), north = m.add({c.x, c.y, c.z + r});
  std::vector<std::vector<int>> rings;
  for (int k = 1; k < kRings; ++k) {
    // k = 1 gives phi = -π/2 + π/4 = -45°. That ring has radius r·cos(phi) and sits r·sin(phi)
    // below the centre.
    double phi = -std::numbers::pi / 2 + std::numbers::pi * k / kRings;
    std::vector<int> ring;
    for (int i = 0; i < kSegments; ++i) ring.push_back(m.add(around(c, r * std::cos(phi), i, r * std::sin(phi))));
    rings.push_back(ring);
  }
  for (int i = 0; i < kSegments; ++i) {
    int j = (i + 1) % kSegments;
    m.face({south, rings.front()[j], rings.front()[i]});
    for (size_t k = 0; k + 1 < rings.size(); ++k) m.face({rings[k][i], rings[k][j], rings[k + 1][j], rings[k + 1][i]});
    m.face({rings.back()[i], rings.back()[j], north});
  }
  m.append();
}

// Each of the 8 rings is a circle of the tube at angle t around the main circle. s = 0 lies on the
// outer equator, where rr = r + tube.
void torusMesh(const AcGePoint3d& c, double r, double tube) {
  MeshBuilder m;
  std::vector<std::vector<int>> rings;
  for (int i = 0; i < kSegments; ++i) {
    double t = 2 * std::numbers::pi * i / kSegments;
    std::vector<int> ring;
    for (int k = 0; k < kSegments; ++k) {
      double s = 2 * std::numbers::pi * k / kSegments;
      double rr = r + tube * std::cos(s);
      ring.push_back(m.add({c.x + rr * std::cos(t), c.y + rr * std::sin(t), c.z + tube * std::sin(s)}));
    }
    rings.push_back(ring);
  }
  for (int i = 0; i < kSegments; ++i)
    for (int k = 0; k < kSegments; ++k) {
      // Both indices wrap, so the surface closes in both directions: 64 vertices and 64 quads.
      int i2 = (i + 1) % kSegments, k2 = (k + 1) % kSegments;
      m.face({rings[i][k], rings[i2][k], rings[i2][k2], rings[i][k2]});
    }
  m.append();
}

// Keeps the prompt and keywords of the ask and marks the request as taking only positive
// distances.
Request distanceRequest(const wchar_t* prompt, const wchar_t* keywords = nullptr) {
  Request r = ask(Request::Kind::Distance, prompt, keywords).request;
  r.positive = true;
  return r;
}

BuiltinTask meshCommand() {
  using K = Request::Kind;
  print(L"Current smoothness level is set to : 0\n");
  Answer option =
      co_await ask(K::Keyword, L"Enter an option [Box/Cone/CYlinder/Pyramid/Sphere/Wedge/Torus/SEttings] <Box>:",
                   L"Box Cone CYlinder Pyramid Sphere Wedge Torus SEttings");
  if (option.cancelled()) co_return;
  std::wstring kind = option.none() ? L"Box" : option.text;
  if (kind == L"SEttings") {
    print(L"Mesh settings are fixed here.\n");
    co_return;
  }
  if (kind == L"Box" || kind == L"Wedge") {
    Answer a = co_await ask(K::Point, L"Specify first corner or [Center]:", L"Center");
    if (a.status != RTNORM) co_return;
    Answer b = co_await ask(K::Point, L"Specify other corner or [Cube/Length]:", L"Cube Length");
    if (b.status != RTNORM) co_return;
    AcGePoint3d corner = worldPoint(a.point), other = worldPoint(b.point);
    Answer h = co_await ask(distanceRequest(L"Specify height or [2Point]:", L"2Point"));
    if (h.status != RTNORM) co_return;
    // The second corner is the point passed to distanceOf for the height answer.
    boxMesh(corner, other, distanceOf(h, other), kind == L"Wedge");
    co_return;
  }
  // The awaiter is built in its own statement so that no co_await sits inside the ?:.
  AskAwaiter centerPrompt =
      kind == L"Sphere" || kind == L"Torus"
          ? ask(K::Point, L"Specify center point or [3P/2P/Ttr]:", L"3P 2P Ttr")
          : ask(K::Point, L"Specify center point of base or [3P/2P/Ttr/Elliptical]:", L"3P 2P Ttr Elliptical");
  Answer c = co_await centerPrompt;
  if (c.status != RTNORM) co_return;
  AcGePoint3d center = worldPoint(c.point);
  AskAwaiter radiusPrompt = ask(distanceRequest(
      kind == L"Sphere" || kind == L"Torus" ? L"Specify radius or [Diameter]:" : L"Specify base radius or [Diameter]:",
      L"Diameter"));
  Answer r = co_await radiusPrompt;
  if (r.status != RTNORM) co_return;
  // The centre is the point passed to distanceOf, as it is for the tube radius and the height
  // below.
  double radius = distanceOf(r, center);
  if (kind == L"Sphere") {
    sphereMesh(center, radius);
    co_return;
  }
  if (kind == L"Torus") {
    Answer t = co_await ask(distanceRequest(L"Specify tube radius or [2Point/Diameter]:", L"2Point Diameter"));
    if (t.status != RTNORM) co_return;
    torusMesh(center, radius, distanceOf(t, center));
    co_return;
  }
  Answer h = co_await ask(distanceRequest(L"Specify height or [2Point/Axis endpoint/Top radius]:", L"2Point Axis Top"));
  if (h.status != RTNORM) co_return;
  double height = distanceOf(h, center);
  // A top radius equal to the base radius gives a cylinder, and a top of 0 gives a cone with its
  // apex over the centre.
  if (kind == L"CYlinder")
    roundMesh(center, radius, radius, height, kSegments);
  else if (kind == L"Cone")
    roundMesh(center, radius, 0, height, kSegments);
  else
    roundMesh(center, radius, 0, height, 4);  // a pyramid of four sides
}

const BuiltinCommand kMesh{L"MESH", false, &meshCommand};
const BuiltinRegistration registration(kMesh);

}  // namespace
}  // namespace host::ed
