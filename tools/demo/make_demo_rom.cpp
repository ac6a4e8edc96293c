// Writes the demo cartridge image to the path given as the last argument;
// with --real-size, the demo with overworlds as dense as a real game's.

#include <cstdio>
#include <cstring>
#include <fstream>

#include "tests/cartbuilder/CartridgeBuilder.h"
#include "tools/demo/DemoCartridge.h"
#include "tools/demo/RealSizeCartridge.h"

int main(int argc, char** argv) {
    const bool realSize = argc == 3 && std::strcmp(argv[1], "--real-size") == 0;
    if (argc != 2 && !realSize) {
        std::fprintf(stderr, "usage: %s [--real-size] OUTPUT.gbc\n", argv[0]);
        return 2;
    }
    const quillot::cart::BuildResult built = quillot::cart::BuildCartridge(
        realSize ? quillot::demo::MakeRealSizeDescription() : quillot::demo::MakeDemoDescription());
    if (!built.Ok()) {
        std::fprintf(stderr, "make-demo-rom: %s\n", built.error.c_str());
        return 1;
    }
    std::ofstream out(argv[argc - 1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(built.image.data()), static_cast<std::streamsize>(built.image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make-demo-rom: could not write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
