/*
 * Fills a zeroed buffer with the few header bytes that identify a game, and writes buffers to
 * disk.
 */
#include "tests/support/SyntheticImages.h"

#include <fstream>

#include "model/ImageChecks.h"
#include "model/ImageKind.h"
#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot::test {

Bytes ImageTitled(const std::string& title, size_t size) {
    Bytes image(size, 0);
    for (size_t i = 0; i < title.size() && kTitleOffset + i < size; ++i)
        image[kTitleOffset + i] = static_cast<uint8_t>(title[i]);
    // Too short for a header: the checksums could fall outside the buffer.
    if (size < kHeaderEnd) return image;
    // The header names the smallest cartridge that holds the bytes.
    uint8_t code = 0;
    while (code < 8 && (size_t{0x8000} << code) < size) ++code;
    // The default 0x14000 bytes need code 2, for 0x20000. It is set before sealing because the
    // checksums cover it.
    image[kRomSizeOffset] = code;
    cart::SealChecksums(image);
    return image;
}

Bytes TitledImage(GameId game, size_t size) {
    if (game == Ages) return ImageTitled(kAgesTitle, size);
    if (game == Seasons) return ImageTitled(kSeasonsTitle, size);
    return Bytes(size, 0);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quillot::test
