// Finds a picture inside a screenshot, pixel for pixel: the test of the
// Windows program uses it to see that the window shows the very pixels the
// exporter draws, and the menu icons beside their items. Pixels that are
// transparent in the picture match anything (an icon over a menu's colour).
//   find-picture SCREENSHOT.png PICTURE.png
// Prints "found at X,Y" and exits 0, or says why not and exits 1 (2 when a
// file cannot be read).

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // 4 bytes a pixel, rows top down

    const unsigned char* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

bool Read(const char* path, Rgba& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) {
        std::fprintf(stderr, "find-picture: cannot read %s: %s\n", path, image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "find-picture: cannot read %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

bool MatchesAt(const Rgba& screen, const Rgba& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* want = picture.At(x, y);
            if (want[3] == 0) continue;  // transparent: anything shows through
            if (std::memcmp(want, screen.At(left + x, top + y), 3) != 0) return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: find-picture SCREENSHOT.png PICTURE.png\n");
        return 2;
    }
    Rgba screen, picture;
    if (!Read(argv[1], screen) || !Read(argv[2], picture)) return 2;
    // A picture that is all transparent would match anywhere.
    bool opaque = false;
    for (size_t i = 3; i < picture.pixels.size() && !opaque; i += 4) opaque = picture.pixels[i] != 0;
    if (!opaque || picture.width > screen.width || picture.height > screen.height) {
        std::fprintf(stderr, "find-picture: %s cannot be looked for in %s\n", argv[2], argv[1]);
        return 1;
    }
    for (int top = 0; top + picture.height <= screen.height; ++top)
        for (int left = 0; left + picture.width <= screen.width; ++left)
            if (MatchesAt(screen, picture, left, top)) {
                std::printf("found at %d,%d\n", left, top);
                return 0;
            }
    std::printf("%s is not in %s\n", argv[2], argv[1]);
    return 1;
}
