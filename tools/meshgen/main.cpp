// meshgen: builds the dome, hull and sail meshes, checks them, and writes
// the engine's mesh sources into the given directory (the repository's
// engine3d folder). The output is committed; the build does not run this.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/meshgen/emit.h"
#include "tools/meshgen/mesh_data.h"

namespace {

const MeshExpectation kDome = {257, 480, {-101, -100, 0}, {99, 100, 100}, {13, 8}, {244, 247}};
const MeshExpectation kHull = {270,     456,       {568, -1416, -109}, {1969, -381, 756},
                               {0, 28}, {255, 232}};
const MeshExpectation kSail = {37, 60, {805, -1014, 120}, {1696, -879, 616}, {3, 14}, {250, 200}};

bool Checked(const MeshData& mesh, const MeshExpectation& expected) {
  const std::string faults = CheckMesh(mesh, expected);
  if (faults.empty()) return true;
  std::fprintf(stderr, "meshgen: %s mesh:\n%s", mesh.name.c_str(), faults.c_str());
  return false;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) std::fprintf(stderr, "meshgen: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: meshgen ENGINE3D_DIR\n");
    return 2;
  }
  const MeshData dome = MakeDome();
  const MeshData hull = MakeHull();
  const MeshData sail = MakeSail();
  bool good = Checked(dome, kDome);
  good = Checked(hull, kHull) && good;
  good = Checked(sail, kSail) && good;
  if (!good) return 1;
  const std::string dir = argv[1];
  if (!WriteFile(dir + "/dome_mesh.cpp", MeshSource({&dome}))) return 1;
  if (!WriteFile(dir + "/boat_meshes.cpp", MeshSource({&hull, &sail}))) return 1;
  return 0;
}
