#pragma once
// The input of the targets that take a whole cartridge image: 16 bytes of
// choices (room positions, numbers to load...) and the image in its sparse
// form.

#include <array>

#include "tests/fuzz/SparseImage.h"

namespace quillot::fuzz {

constexpr size_t kChoiceCount = 16;
using Choices = std::array<int, kChoiceCount>;

struct ImageInput {
    ImageInput(const uint8_t* data, size_t size) {
        FuzzInput input(data, size);
        for (int& choice : choices) choice = input.Byte();
        image = ExpandSparseImage(input);
    }
    Choices choices{};
    Bytes image;
};

}  // namespace quillot::fuzz
