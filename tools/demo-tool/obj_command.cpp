// demo-tool obj: the meshes compiled into the show, as Wavefront OBJ for any
// 3D viewer, or drawn by the show's own textured filler into a PNG.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/meshes.h"
#include "engine3d/transform.h"
#include "raster/frame_buffers.h"
#include "raster/triangles.h"
#include "scenes/boat_on_water.h"
#include "services/output_file.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/png_writer.h"

namespace {

int Obj(int argc, char** argv);

const char* const kUsage =
    "usage: demo-tool obj dome|hull|sail [OUT.obj]\n"
    "       demo-tool obj --png OUT.png hull|sail|boat\n\n"
    "The first form writes the mesh in its raw coordinates as Wavefront OBJ (to\n"
    "standard output without OUT.obj): its vertices, its texture coordinates at\n"
    "full single precision (v counts texture rows from the top, as the show\n"
    "reads them) and its faces.\n\n"
    "The second draws the hull, the sail or both (boat), placed as the boat\n"
    "scene places them, with a test texture of coloured cells through the\n"
    "show's textured depth-buffered filler: from the side, three-quarters ahead,\n"
    "from below and from above, one 640 x 281 view under the other; beside them the\n"
    "same views flat-shaded by a light fixed to the boat, to show the shape.\n";

const ToolCommand kObj = {"obj", "export a mesh as OBJ, or draw it to a PNG", kUsage, Obj};

struct NamedMesh {
  const char* name;
  const Mesh* mesh;
};

// The names serve both as command-line arguments and as the object names written into the OBJ.
const NamedMesh kMeshes[] = {{"dome", &DomeMesh}, {"hull", &HullMesh}, {"sail", &SailMesh}};

// An unknown name gives null, which ExportObj answers with the usage text.
const Mesh* FindMesh(const char* name) {
  for (const NamedMesh& entry : kMeshes)
    if (std::strcmp(entry.name, name) == 0) return entry.mesh;
  return nullptr;
}

void WriteObj(FILE* out, const char* name, const Mesh& mesh) {
  // The table is one run of integers: vertex count, face count, three coordinates per vertex, then
  // three vertex indices per face. Texture coordinates lie apart in uv, two per vertex.
  const int32_t vertices = mesh.table[0], faces = mesh.table[1];
  std::fprintf(out, "# %s: %d vertices, %d faces; v counts texture rows from the top\no %s\n", name,
               vertices, faces, name);
  for (int32_t i = 0; i < vertices; ++i)
    std::fprintf(out, "v %d %d %d\n", mesh.table[2 + 3 * i], mesh.table[3 + 3 * i],
                 mesh.table[4 + 3 * i]);
  // Nine significant digits are enough to restore every single-precision value exactly.
  for (int32_t i = 0; i < vertices; ++i)
    std::fprintf(out, "vt %.9g %.9g\n", static_cast<double>(mesh.uv[2 * i]),
                 static_cast<double>(mesh.uv[2 * i + 1]));
  // The faces follow the vertices: with 4 vertices they start at 2 + 3 x 4 = 14.
  const int32_t* face = mesh.table + 2 + 3 * vertices;
  // OBJ counts from 1 and the table from 0, hence the + 1. Each index appears twice because the vt
  // lines were written in the same order as the v lines.
  for (int32_t f = 0; f < faces; ++f, face += 3)
    std::fprintf(out, "f %d/%d %d/%d %d/%d\n", face[0] + 1, face[0] + 1, face[1] + 1, face[1] + 1,
                 face[2] + 1, face[2] + 1);
}

int ExportObj(int argc, char** argv) {
  const Mesh* mesh = FindMesh(argv[1]);
  if (mesh == nullptr || argc > 3) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  if (argc == 2) {
    WriteObj(stdout, argv[1], *mesh);
    return 0;  // the tool checks standard output on its way out
  }
  OutputFile out;
  if (!OutputOpen(&out, argv[2])) {
    std::fprintf(stderr, "demo-tool obj: cannot write %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  WriteObj(out.file, argv[1], *mesh);
  // WriteObj does not look at the results of its prints, so a failed write has to come to light
  // here.
  if (!OutputCommit(&out)) {
    std::fprintf(stderr, "demo-tool obj: writing %s failed: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  return 0;
}

// 8 x 8 cells of 32 texels, each in its own colour, with dark borders and a
// bright dot in the corner nearest texel (0, 0), so orientation shows.
std::vector<uint8_t> TestTexture() {
  std::vector<uint8_t> texture(65536);
  for (int v = 0; v < 256; ++v) {
    for (int u = 0; u < 256; ++u) {
      const int cu = u % 32, cv = v % 32;
      // Cell colours run from 16 to 79, row by row. Texel u 100, v 70 lies in column 3 of row 2
      // and gets 16 + 2 x 8 + 3 = 35.
      uint8_t colour = static_cast<uint8_t>(16 + (v / 32) * 8 + u / 32);
      if (cu == 0 || cv == 0) colour = 1;
      // The marker covers texels 3 to 6 of the cell both ways and so never touches the border at
      // 0.
      if (cu >= 3 && cu < 7 && cv >= 3 && cv < 7) colour = 2;
      texture[static_cast<size_t>(v * 256 + u)] = colour;
    }
  }
  return texture;
}

// Palette: 0 background, 1 cell borders, 2 markers, 16..79 the cells.
std::vector<uint8_t> TestPalette() {
  std::vector<uint8_t> rgb(768, 0);
  const uint8_t fixed[3][3] = {{40, 48, 64}, {20, 20, 20}, {255, 255, 255}};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) rgb[static_cast<size_t>(i * 3 + c)] = fixed[i][c];
  for (int cell = 0; cell < 64; ++cell) {
    uint8_t* p = &rgb[static_cast<size_t>((16 + cell) * 3)];
    // Red grows and blue falls with the column, green grows with the row. Cell 19 (column 3, row
    // 2, index 35) gets 150, 130, 164. The extremes are 230 and 116, so no channel wraps.
    p[0] = static_cast<uint8_t>(90 + (cell % 8) * 20);
    p[1] = static_cast<uint8_t>(90 + (cell / 8) * 20);
    p[2] = static_cast<uint8_t>(200 - (cell % 8) * 12);
  }
  return rgb;
}

// The boat scene's placement: stood upright, shifted, turned 20 units about
// z and shifted again, then moved so the boat's middle is at the origin.
Object3D* PlacedObject(const Mesh& mesh) {
  // The caller owns the object; DrawPng releases it with FreeObject3D after the last view.
  Object3D* object = BuildObject3D(mesh, 0, 0, -40);
  ScaleObject3D(object, 0.2f, 0.2f, 0.2f);
  PlaceBoatPart(object);
  RotateObject3D(object, 0, 0, 0);
  OffsetObject3D(object, -50, -38, -168);
  BakeObject3D(object);
  return object;
}

// Flat shading through the textured filler: every face gets vertices of its
// own whose texel is the face's brightness under a light fixed to the boat.
Object3D* FlatShadedCopy(const Object3D& object) {
  const int32_t faces = object.faceCount;
  // This builds a table in the layout WriteObj reads. Texture coordinates belong to vertices, so
  // faces may not share any: each brings three of its own.
  std::vector<int32_t> table = {3 * faces, faces};
  std::vector<float> uv;
  for (int32_t f = 0; f < faces; ++f) {
    const Vertex3D* corner[3] = {object.faces[f].vertexA, object.faces[f].vertexB,
                                 object.faces[f].vertexC};
    // The corners come from the model coordinates, not from a turned view, which is what keeps the
    // light fixed to the boat.
    for (const Vertex3D* v : corner) table.insert(table.end(), {v->modelX, v->modelY, v->modelZ});
    const double e1[3] = {double(corner[1]->modelX - corner[0]->modelX),
                          double(corner[1]->modelY - corner[0]->modelY),
                          double(corner[1]->modelZ - corner[0]->modelZ)};
    const double e2[3] = {double(corner[2]->modelX - corner[0]->modelX),
                          double(corner[2]->modelY - corner[0]->modelY),
                          double(corner[2]->modelZ - corner[0]->modelZ)};
    // The cross product of two edges is the face's normal, still unscaled; the division by its
    // length follows in the next step.
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                         e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The absolute value lights both sides alike, so the winding of a face does not matter. A face
    // without area has length 0 and gets lit 0 instead of a division by zero.
    const double lit = length > 0 ? std::fabs(0.35 * n[0] + 0.75 * n[1] + 0.56 * n[2]) / length : 0;
    // Brightness runs from 40 to about 250, given as a fraction of the 256-texel row: a normal
    // along y has lit 0.75 and 197.5 / 256, which is texel 197. The floor of 40 keeps faces away
    // from 0, which DrawPng shows as background.
    const float shade = static_cast<float>((40 + 210 * lit) / 256);
    // All three corners get the same texel, so the filler has nothing to interpolate and the face
    // comes out flat. Any v would do, since the rows of GreyRamp are alike.
    for (int k = 0; k < 3; ++k) uv.insert(uv.end(), {shade, 0.5f});
  }
  for (int32_t f = 0; f < faces; ++f) table.insert(table.end(), {3 * f, 3 * f + 1, 3 * f + 2});
  return BuildObject3D(table.data(), uv.data(), object.posX, object.posY, object.posZ);
}

std::vector<uint8_t> GreyRamp() {
  std::vector<uint8_t> texture(65536);
  // Each texel holds its own column number, so the u coordinate reads back as the brightness.
  for (size_t i = 0; i < texture.size(); ++i) texture[i] = static_cast<uint8_t>(i % 256);
  return texture;
}

struct View {
  int32_t ax, ay, az;
};

// One entry makes one row of the sheet, from top to bottom. The PNG's height follows the number of
// entries, but the usage text names the views and must be kept in step.
const View kViews[] = {{0, 0, 0}, {60, 880, 0}, {960, 100, 0}, {256, 0, 0}};

void DrawView(const std::vector<Object3D*>& objects, const View& view, const uint8_t* texture) {
  // All views share one pair of buffers, so both are cleared first. The sizes are those DrawPng
  // allocates: 192000 pixels of one byte, and as many depths of four bytes.
  std::memset(BackBuffer, 0, 192000);
  std::memset(ZBuf, 0, 768000);
  // Depths may be negative this close; the bias keeps them above the cleared buffer.
  ZBase = 1 << 20;
  // The objects share the depth buffer, so hull and sail hide each other correctly whichever is
  // drawn first.
  for (Object3D* object : objects) {
    RotateObject3D(object, view.ax, view.ay, view.az);
    ProjectObject3D(object);
    DrawObjectTextured(object, texture);
  }
}

int DrawPng(const char* path, const char* which) {
  std::vector<const Mesh*> meshes;
  // The name boat passes both this test and the next, which puts both meshes in the list; an
  // unknown name passes neither and leaves it empty.
  if (std::strcmp(which, "hull") == 0 || std::strcmp(which, "boat") == 0)
    meshes.push_back(&HullMesh);
  if (std::strcmp(which, "sail") == 0 || std::strcmp(which, "boat") == 0)
    meshes.push_back(&SailMesh);
  if (meshes.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::vector<uint8_t> back(192000), texture = TestTexture(), palette = TestPalette();
  std::vector<int32_t> depth(192000);
  // The filler draws through these globals, which now point into local vectors. They are set back
  // to null before the function returns and the vectors go.
  BackBuffer = back.data();
  ZBuf = depth.data();
  // The sine table has to be filled before PlacedObject, which already rotates.
  FillSinTable();
  std::vector<Object3D*> objects;
  for (const Mesh* mesh : meshes) objects.push_back(PlacedObject(*mesh));
  std::vector<Object3D*> shaded;
  for (Object3D* object : objects) shaded.push_back(FlatShadedCopy(*object));
  const std::vector<uint8_t> grey = GreyRamp();
  // The buffer holds 300 rows, of which the top 281 are copied into the sheet.
  constexpr int kRows = 281;
  constexpr int kViewCount = sizeof kViews / sizeof kViews[0];
  std::vector<uint8_t> rgb(size_t{1280} * kRows * kViewCount * 3);
  for (int k = 0; k < kViewCount; ++k) {
    for (int column = 0; column < 2; ++column) {
      DrawView(column == 0 ? objects : shaded, kViews[k],
               column == 0 ? texture.data() : grey.data());
      for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < 640; ++x) {
          const uint8_t index = back[static_cast<size_t>(y * 640 + x)];
          // Views stack downwards and the two columns lie side by side: the first pixel of view 1
          // in the right column is pixel 281 x 1280 + 640.
          uint8_t* out = &rgb[((static_cast<size_t>(k * kRows + y) * 1280) + column * 640 + x) * 3];
          // The left column looks its colour up in the palette. In the right one the index itself
          // is the grey level, except 0, which takes palette entry 0 so both columns share one
          // background.
          for (int c = 0; c < 3; ++c)
            out[c] = column == 0 ? palette[index * 3u + c] : (index == 0 ? palette[c] : index);
        }
      }
    }
  }
  for (Object3D* object : objects) FreeObject3D(object);
  for (Object3D* object : shaded) FreeObject3D(object);
  BackBuffer = nullptr;
  ZBuf = nullptr;
  return SavePng(path, 1280, kRows * kViewCount, rgb.data()) ? 0 : 1;
}

int Obj(int argc, char** argv) {
  if (WantsHelp(argc, argv, kObj)) return 0;
  // The PNG form is the only one with four arguments; the export form refuses a first argument
  // starting with a dash, so a misused option ends in the usage text.
  if (argc == 4 && std::strcmp(argv[1], "--png") == 0) return DrawPng(argv[2], argv[3]);
  if (argc >= 2 && argc <= 3 && argv[1][0] != '-') return ExportObj(argc, argv);
  std::fprintf(stderr, "%s", kUsage);
  return 2;
}

const bool registered = RegisterToolCommand(kObj);

}  // namespace
