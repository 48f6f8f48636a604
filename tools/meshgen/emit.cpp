/*
 * Checks a mesh against the counts and ranges expected of it, and turns meshes into C++ source
 * text. The two halves share nothing but the mesh: the check gathers its faults in one text stream
 * handed through the helpers and changes nothing, while the source writer prints whatever it is
 * given. A caller therefore has to run the check first and stop when the text it returns is not
 * empty.
 */
#include "tools/meshgen/emit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace {

// Truncates toward zero, so a coordinate in the middle of a texel, such as 255.5 / 256, gives that
// texel's number, 255.
int32_t Texel(float t) { return static_cast<int32_t>(static_cast<double>(t) * 256.0); }

void CheckRange(std::ostringstream& faults, const char* what, int32_t low, int32_t high,
                int32_t wantLow, int32_t wantHigh) {
  if (low != wantLow || high != wantHigh)
    faults << what << " runs " << low << ".." << high << ", wanted " << wantLow << ".." << wantHigh
           << "\n";
}

void CheckFaces(std::ostringstream& faults, const MeshData& mesh) {
  std::vector<bool> used(mesh.vertices.size(), false);
  std::set<std::array<int32_t, 3>> seen;
  for (size_t f = 0; f < mesh.faces.size(); ++f) {
    auto face = mesh.faces[f];
    for (int32_t index : face) {
      if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) {
        faults << "face " << f << " refers to vertex " << index << "\n";
        // Marking this index would write outside the flags, so the check ends here and leaves
        // later faces and unused vertices unreported.
        return;
      }
      used[static_cast<size_t>(index)] = true;
    }
    if (face[0] == face[1] || face[1] == face[2] || face[0] == face[2])
      faults << "face " << f << " repeats a vertex\n";
    // Sorting the copy makes the key independent of starting corner and winding: {1, 2, 0} and {0,
    // 2, 1} both become {0, 1, 2}.
    std::sort(face.begin(), face.end());
    if (!seen.insert(face).second) faults << "face " << f << " repeats an earlier face\n";
  }
  for (size_t i = 0; i < used.size(); ++i)
    if (!used[i]) faults << "vertex " << i << " is on no face\n";
}

std::string FloatText(float value) {
  char text[32];
  // Nine significant digits bring back the same float when compiled. A whole number prints without
  // a point, so 1 is written as 1.0f, because 1f is no C++ literal.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  std::string s = text;
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s + "f";
}

void EmitTables(std::ostringstream& out, const MeshData& mesh) {
  // The counts lead because vertices and faces follow in one flat array: 257 vertices and 480
  // faces take 2 + 771 + 1440 numbers, 2213 in all.
  out << "const int32_t k" << mesh.name << "Table[] = {\n    " << mesh.vertices.size() << ", "
      << mesh.faces.size() << ",\n";
  for (const MeshVertex& v : mesh.vertices)
    out << "    " << v.x << ", " << v.y << ", " << v.z << ",\n";
  for (const auto& f : mesh.faces) out << "    " << f[0] << ", " << f[1] << ", " << f[2] << ",\n";
  out << "};\n\nconst float k" << mesh.name << "Uv[] = {\n";
  for (const MeshVertex& v : mesh.vertices)
    out << "    " << FloatText(v.u) << ", " << FloatText(v.v) << ",\n";
  out << "};\n\n";
}

}  // namespace

std::string CheckMesh(const MeshData& mesh, const MeshExpectation& expected) {
  std::ostringstream faults;
  if (static_cast<int32_t>(mesh.vertices.size()) != expected.vertices ||
      static_cast<int32_t>(mesh.faces.size()) != expected.faces)
    faults << mesh.vertices.size() << " vertices and " << mesh.faces.size() << " faces, wanted "
           << expected.vertices << " and " << expected.faces << "\n";
  if (mesh.vertices.empty()) return faults.str();
  const MeshVertex& first = mesh.vertices[0];
  int32_t low[5] = {first.x, first.y, first.z, Texel(first.u), Texel(first.v)};
  int32_t high[5] = {low[0], low[1], low[2], low[3], low[4]};
  for (const MeshVertex& v : mesh.vertices) {
    const int32_t values[5] = {v.x, v.y, v.z, Texel(v.u), Texel(v.v)};
    for (int k = 0; k < 5; ++k) {
      low[k] = std::min(low[k], values[k]);
      high[k] = std::max(high[k], values[k]);
    }
    // The texel ranges cannot show a value just below zero: -0.003 times 256 is -0.768, which
    // truncates to texel 0.
    if (!(v.u >= 0 && v.u < 1 && v.v >= 0 && v.v < 1))
      faults << "a texture coordinate lies outside [0, 1)\n";
  }
  const char* names[5] = {"x", "y", "z", "texU", "texV"};
  for (int k = 0; k < 3; ++k)
    CheckRange(faults, names[k], low[k], high[k], expected.low[k], expected.high[k]);
  for (int k = 0; k < 2; ++k)
    CheckRange(faults, names[3 + k], low[3 + k], high[3 + k], expected.texLow[k],
               expected.texHigh[k]);
  CheckFaces(faults, mesh);
  return faults.str();
}

std::string MeshSource(const std::vector<const MeshData*>& meshes) {
  std::ostringstream out;
  out << "// Written by tools/meshgen from its models; change the models and run it\n"
         "// again rather than editing these numbers.\n"
         "// clang-format off\n"
         "#include \"engine3d/meshes.h\"\n\nnamespace {\n\n";
  for (const MeshData* mesh : meshes) EmitTables(out, *mesh);
  out << "}  // namespace\n\n";
  for (const MeshData* mesh : meshes)
    out << "const Mesh " << mesh->name << "Mesh = {k" << mesh->name << "Table, k" << mesh->name
        << "Uv};\n";
  return out.str();
}
