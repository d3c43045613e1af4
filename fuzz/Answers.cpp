/*
 * Takes a PDU apart into BER elements, changes one of them and puts the PDU together again with
 * fresh lengths, so that a mutated input still gets past the outer layers of a decoder. An input's
 * first byte is a choice and not part of the PDU: inputOf adds it, answerIn drops it and the
 * mutator steps over it when it works on elements.
 */
#include "fuzz/Answers.h"

#include <algorithm>
#include <optional>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

namespace {

constexpr uint8_t Constructed = 0x20, LongTag = 0x1F, LongLength = 0x80;
constexpr uint8_t Response = 0xA1, Error = 0xA2, Reject = 0xA4;

struct Element {
    Bytes tag;
    Bytes content;
};
using Elements = std::vector<Element>;

/// Nothing unless the bytes are a whole number of BER elements.
std::optional<Elements> split(const Bytes& bytes)
{
    Elements elements;
    for (auto at = bytes.begin(); at != bytes.end();) {
        // Five set low bits announce a second tag octet. The check below also asks for one length
        // octet after the tag.
        const int tagSize = (*at & LongTag) == LongTag ? 2 : 1;
        if (bytes.end() - at <= tagSize)
            return std::nullopt;
        const Bytes tag(at, at + tagSize);
        at += tagSize;
        ptrdiff_t length = *at++;
        if (length & LongLength) {
            ptrdiff_t octets = length & ~LongLength;
            if (octets > 2 || octets > bytes.end() - at)
                return std::nullopt;
            // The octets 82 01 2C give 1 << 8 | 0x2C = 300.
            for (length = 0; octets > 0; --octets)
                length = length << 8 | *at++;
        }
        if (length > bytes.end() - at)
            return std::nullopt;
        elements.push_back({tag, {at, at + length}});
        at += length;
    }
    return elements;
}

Bytes join(const Elements& elements)
{
    Bytes bytes;
    for (const auto& [tag, content] : elements) {
        bytes.insert(bytes.end(), tag.begin(), tag.end());
        // From 128 on, the length takes the long form with two octets, the low one being added
        // below: 300 becomes 82 01 2C.
        if (content.size() >= LongLength)
            bytes.insert(bytes.end(), {LongLength | 2, static_cast<uint8_t>(content.size() >> 8)});
        bytes.push_back(static_cast<uint8_t>(content.size()));
        bytes.insert(bytes.end(), content.begin(), content.end());
    }
    return bytes;
}

Bytes integerContent(uint64_t value)
{
    Bytes content{static_cast<uint8_t>(value)};
    // Continues until the top octet is below 0x80, as BER integers are signed: 200 becomes 00 C8,
    // and 300 becomes 01 2C.
    for (; value > INT8_MAX; value >>= 8)
        content.insert(content.begin(), static_cast<uint8_t>(value >> 8));
    return content;
}

/// Changes, retags, repeats or removes one element, and keeps the lengths around it right.
Bytes mutateElement(Bytes bytes, std::minstd_rand& random)
{
    constexpr size_t Growth = 16;
    constexpr unsigned DataKinds = 18;
    auto elements = split(bytes);
    // Content that does not split is changed as plain bytes, with room to grow. This also ends the
    // recursion.
    if (!elements || elements->empty()) {
        const size_t size = bytes.size();
        bytes.resize(size + Growth);
        bytes.resize(LLVMFuzzerMutate(bytes.data(), size, bytes.size()));
        return bytes;
    }
    const auto chosen = elements->begin() + random() % elements->size();
    // A constructed element is itself changed in 3 of 24 draws, a primitive one in 3 of 6.
    // Otherwise the change goes deeper, so most of them do not stop at the outer layers.
    switch (random() % (chosen->tag[0] & Constructed ? 24 : 6)) {
    case 0:
        elements->erase(chosen);
        break;
    case 1:
        elements->insert(chosen, Element(*chosen));
        break;
    case 2:
        // Class and constructed bit stay, only the number changes: A1 with a draw of 4 becomes A4.
        chosen->tag = {static_cast<uint8_t>((chosen->tag[0] & ~LongTag) | random() % DataKinds)};
        break;
    default:
        chosen->content = mutateElement(chosen->content, random);
    }
    return join(*elements);
}

} // namespace

Bytes inputOf(size_t choice, const Bytes& pdu)
{
    Bytes input = pdu;
    input.insert(input.begin(), static_cast<uint8_t>(choice));
    return input;
}

// The input must not be empty. A PDU of another kind, or one that does not split, is returned as
// it is.
Bytes answerIn(const Bytes& input, uint32_t invokeId)
{
    const Bytes pdu(input.begin() + 1, input.end());
    auto outer = split(pdu);
    if (!outer || outer->empty() || (pdu[0] != Response && pdu[0] != Error && pdu[0] != Reject))
        return pdu;
    auto fields = split(outer->front().content);
    if (!fields || fields->empty())
        return pdu;
    // The first field is taken as the invoke id. A new id can differ in size, so both levels are
    // joined again to correct their lengths.
    fields->front().content = integerContent(invokeId);
    outer->front().content = join(*fields);
    return join(*outer);
}

} // namespace fuzz

/// Most changes of plain bytes break a length and end in the decoder, so three in four follow the elements.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    if (size < 2 || random() % 4 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const fuzz::Bytes pdu = fuzz::mutateElement({data + 1, data + size}, random);
    // The PDU may have grown, so it is cut to what the buffer holds after the choice byte.
    const size_t kept = std::min(pdu.size(), maxSize - 1);
    std::copy_n(pdu.begin(), kept, data + 1);
    return kept + 1;
}
