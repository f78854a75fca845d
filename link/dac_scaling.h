#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>

// The arithmetic of the waveform download, apart from any I/O.

// The DAC code of one point: (point - minVolts) / range x 4096 - 2048.5,
// truncated toward zero, so minVolts gives -2048 and minVolts + range 2047.
// Points outside minVolts .. minVolts + range give codes beyond the 12-bit
// range; they are held to the 16-bit range the word can carry.
std::int16_t DacCode(float point, float minVolts, float range);

// The sum of the codes as 16-bit words, carries out of bit 15 dropped.
std::uint16_t DacChecksum(const std::int16_t* codes, int count);

// The offset sent with a waveform that is not DC: the middle of its
// amplitude above its lowest point, as a 4-byte float.
float DownloadOffset(float amplitudeVpp, float minVolts);

// The words as the block goes on the wire: each low byte first.
std::string BlockBytes(const std::int16_t* words, int count);

// What ends a block cut short after its first `sent` bytes, so that the
// generator takes the full count of bytes and leaves block mode without
// keeping a waveform: the codes not sent become 0 and the checksum word the
// 16-bit sum of the codes as they went out plus 1, which its checksum test
// refuses for certain. When the checksum's low byte had already gone out,
// its high byte is the sum's plus 1. Empty when nothing is missing.
std::string BlockPadding(std::string_view block, std::size_t sent);
