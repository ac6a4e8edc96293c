// What the emulated Windows host adds to plugin_host.h for its own tests:
// the loaded images and raw calls into them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PeImage;

// The image of a plug-in loaded by Plugin(name).
const PeImage &PluginImage(const std::string &name);
// The path of a plug-in's .qsx file.
std::string PluginPath(const std::string &name);
// The size the stand-in memory manager was asked for when it made block.
int32_t BlockSize(const void *block);
// A guest address for a host pointer; throws above 4 GiB.
uint32_t GuestAddress(const void *p);
