/*
 * Puts a room's place name into words for listings and into JSON, where a missing name or a lack
 * of alternatives becomes null.
 */
#include "export/PlaceNameWords.h"

namespace quillot {

std::string RoomNameWords(const RoomName& name) {
    std::string words = name.Name();
    std::string others;
    // Skips the first choice, so a room with a single choice gets no parentheses; further ones are
    // joined as "when: name" with semicolons.
    for (size_t i = 1; i < name.choices.size(); ++i) {
        if (!others.empty()) others += "; ";
        others += name.choices[i].when + ": " + name.choices[i].name;
    }
    return others.empty() ? words : words + " (" + others + ")";
}

nlohmann::ordered_json RoomNameJson(const RoomName& name) {
    return name.Has() ? nlohmann::ordered_json(name.Name()) : nlohmann::ordered_json();
}

nlohmann::ordered_json RoomNameChoicesJson(const RoomName& name) {
    if (name.choices.size() < 2) return nullptr;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const NameChoice& c : name.choices)
        list.push_back({{"name", c.name}, {"when", c.when}, {"text", TextIdName(c.text)}});
    return {{"decidedBy", name.decidedBy}, {"names", std::move(list)}};
}

}  // namespace quillot
