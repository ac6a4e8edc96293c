// Writes the demo cartridge image to the path given as the only argument.

#include <cstdio>
#include <fstream>

#include "tools/cartbuilder/CartridgeBuilder.h"
#include "tools/demo/DemoCartridge.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.gbc\n", argv[0]);
        return 2;
    }
    const quillot::cart::BuildResult built = quillot::cart::BuildCartridge(quillot::demo::MakeDemoDescription());
    if (!built.Ok()) {
        std::fprintf(stderr, "make-demo-rom: %s\n", built.error.c_str());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(built.image.data()), static_cast<std::streamsize>(built.image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make-demo-rom: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
