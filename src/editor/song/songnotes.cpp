/*
 * Frees and moves the three note lists. The destructor and move assignment release nodes through
 * freelists, and both moves take the other song's pointers through takelists, which empties the
 * source so that its destructor frees nothing.
 */
#include "editor/song/songnotes.h"

#include <utility>

songnotes::~songnotes()
{
    freelists();
}

songnotes::songnotes(songnotes&& other) noexcept
{
    takelists(other);
}

songnotes& songnotes::operator=(songnotes&& other) noexcept
{
    // Without this test a self-move would free every note and then take back empty lists.
    if (this != &other) {
        freelists();
        takelists(other);
    }
    return *this;
}

void songnotes::freelists()
{
    for (nodeptr& head : voicehead) {
        while (head) {
            nodeptr next = head->next;
            delete head;
            head = next;
        }
    }
    voiceend = {nullptr, nullptr, nullptr};
    maxi = {0, 0, 0};
}

void songnotes::takelists(songnotes& other)
{
    voicehead = std::exchange(other.voicehead, {nullptr, nullptr, nullptr});
    voiceend = std::exchange(other.voiceend, {nullptr, nullptr, nullptr});
    maxi = std::exchange(other.maxi, {0, 0, 0});
    noisevoice = std::move(other.noisevoice);
    other.noisevoice.clear();
}
