// demo-tool obj: the OBJ text must carry every vertex, texture coordinate
// and face of the compiled mesh exactly; the PNG form must write a picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine3d/meshes.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

struct ObjContents {
  // All three lists are flat and keep file order, so they compare directly with slices of the
  // mesh's table and uv array.
  std::vector<int32_t> positions;  // x, y, z per vertex
  std::vector<float> uv;
  std::vector<int32_t> faces;    // 0-based, three per face
  bool faceIndicesAgree = true;  // position and texture index equal
};

// Goes by the first word of each line and skips lines of any other kind.
ObjContents ParseObj(const std::string& text) {
  ObjContents obj;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "v") {
      int32_t x, y, z;
      in >> x >> y >> z;
      obj.positions.insert(obj.positions.end(), {x, y, z});
    } else if (kind == "vt") {
      // Read as text and converted by strtof straight to float, since the caller compares for
      // exact equality.
      std::string u, v;
      in >> u >> v;
      obj.uv.push_back(std::strtof(u.c_str(), nullptr));
      obj.uv.push_back(std::strtof(v.c_str(), nullptr));
    } else if (kind == "f") {
      for (int k = 0; k < 3; ++k) {
        // The zeros make a malformed corner show up: a missing slash or texture index leaves a
        // value that clears the flag below.
        int32_t p = 0, t = 0;
        char slash = 0;
        in >> p >> slash >> t;
        // OBJ indices start at 1, the mesh's at 0.
        obj.faces.push_back(p - 1);
        obj.faceIndicesAgree = obj.faceIndicesAgree && p == t && slash == '/';
      }
    }
  }
  return obj;
}

struct NamedMesh {
  const char* name;
  const Mesh* mesh;
};

const NamedMesh kMeshes[] = {{"dome", &DomeMesh}, {"hull", &HullMesh}, {"sail", &SailMesh}};

TEST(ObjExport, WritesEachMeshExactly) {
  for (const NamedMesh& named : kMeshes) {
    // Without a path the tool writes the OBJ text to its standard output.
    const ProcessResult result = RunDemoTool({"obj", named.name});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const ObjContents obj = ParseObj(result.out);
    const int32_t n = named.mesh->table[0], f = named.mesh->table[1];
    // For the sail, with 37 vertices and 60 faces, positions are entries 2 to 112 and faces 113 to
    // 292.
    const std::vector<int32_t> positions(named.mesh->table + 2, named.mesh->table + 2 + 3 * n);
    const std::vector<int32_t> faces(named.mesh->table + 2 + 3 * n,
                                     named.mesh->table + 2 + 3 * n + 3 * f);
    const std::vector<float> uv(named.mesh->uv, named.mesh->uv + 2 * n);
    EXPECT_EQ(obj.positions, positions) << named.name;
    EXPECT_EQ(obj.uv, uv) << named.name << ": texture coordinates round-trip bit for bit";
    EXPECT_EQ(obj.faces, faces) << named.name;
    EXPECT_TRUE(obj.faceIndicesAgree) << named.name;
  }
}

TEST(ObjExport, WritesToAFileAndRefusesUnknownNames) {
  TempDir dir;
  const std::string path = dir.path + "/sail.obj";
  ASSERT_EQ(RunDemoTool({"obj", "sail", path}).exitCode, 0);
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  // 60 sail faces with three indices each.
  EXPECT_EQ(ParseObj(text.str()).faces.size(), 180u);
  const ProcessResult unknown = RunDemoTool({"obj", "raft"});
  // An unknown mesh name exits with 2 and a usage message, whereas an output path in a directory
  // that doesn't exist exits with 1.
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("usage"), std::string::npos);
  EXPECT_EQ(RunDemoTool({"obj", "hull", dir.path + "/missing/hull.obj"}).exitCode, 1);
}

TEST(ObjExport, DrawsTheBoatToAPng) {
  TempDir dir;
  const std::string path = dir.path + "/boat.png";
  const ProcessResult result = RunDemoTool({"obj", "--png", path, "boat"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::ifstream file(path, std::ios::binary);
  // Zero-filled, so a missing or truncated file fails the comparison below instead of reading
  // indeterminate bytes.
  char signature[8] = {};
  file.read(signature, 8);
  // The letters sit at bytes 1 to 3 of a PNG signature, after a non-text byte.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
