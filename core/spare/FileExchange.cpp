#include "core/spare/FileExchange.h"

#include "core/FormatText.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char DefaultDate[] = "20000101000000Z";

/// Reads field after field; one that the buffer does not hold whole is not read.
class FieldReader {
public:
    FieldReader(const std::uint8_t* buffer, int size) : buffer_(buffer), size_(size) {}

    template <class Number>
    bool read(Number& number)
    {
        return take(&number, sizeof number);
    }

    template <std::size_t Size>
    bool read(CountedText<Size>& field)
    {
        CountedText<Size> received;
        if (!read(received.length))
            return false;
        refused_ = !received.fits();
        if (refused_ || !take(received.text.data(), received.length))
            return false;
        field = received;
        return true;
    }

    /// Reads the fields in turn until one is missing; whether all were there.
    template <class... Fields>
    bool readAll(Fields&... fields)
    {
        return (read(fields) && ...);
    }

    bool atEnd() const { return position_ == size_; }
    /// The bytes read, or -1 after a length beyond its field.
    int result() const { return refused_ ? -1 : position_; }

private:
    bool take(void* field, int count)
    {
        if (position_ + count > size_)
            return false;
        std::memcpy(field, buffer_ + position_, count);
        position_ += count;
        return true;
    }

    const std::uint8_t* buffer_;
    int size_;
    int position_ = 0;
    bool refused_ = false;
};

template <class Number>
std::uint8_t* writeField(std::uint8_t* out, Number number)
{
    std::memcpy(out, &number, sizeof number);
    return out + sizeof number;
}

template <std::size_t Size>
std::uint8_t* writeField(std::uint8_t* out, const CountedText<Size>& field)
{
    return std::copy_n(field.text.begin(), field.length, writeField(out, field.length));
}

/// Gives the count of bytes written.
template <class... Fields>
int writeFields(std::uint8_t* buffer, const Fields&... fields)
{
    std::uint8_t* out = buffer;
    ((out = writeField(out, fields)), ...);
    return static_cast<int>(out - buffer);
}

/// Up to the first zero byte, which a full field lacks.
template <std::size_t Size>
std::string textOf(const CountedText<Size>& field)
{
    return {field.text.begin(), std::find(field.text.begin(), field.text.end(), '\0')};
}

} // namespace

int InitGetFileAttribReq(DatGetFileAttribReq& request)
{
    request = {};
    return 0;
}

int GetFileAttribReqFromBuf(DatGetFileAttribReq& request, const std::uint8_t* buffer, int size)
{
    FieldReader reader(buffer, size);
    if (!reader.read(request.request))
        return 0;
    const bool whole = reader.read(request.first) && (reader.atEnd() || reader.read(request.second));
    return whole ? reader.result() : -1;
}

int InitFileInfo4Ex(FileInfo4Ex& info)
{
    info = {};
    std::copy(std::begin(DefaultDate), std::end(DefaultDate), info.date.text.begin());
    return info.date.length = sizeof DefaultDate;
}

int SetszTotal4FileInfo4Ex(FileInfo4Ex& info)
{
    constexpr int numbers = sizeof info.total + sizeof info.name.length + sizeof info.size + sizeof info.date.length;
    return info.total = static_cast<std::uint16_t>(numbers + info.name.length + info.date.length);
}

int ToBuf4ExUser(const FileInfo4Ex& info, std::uint8_t* buffer, int& position)
{
    if (!info.name.fits() || !info.date.fits())
        return -1;
    return position += writeFields(buffer + position, info.total, info.name, info.size, info.date);
}

int FileInfo4ExFromBuf(FileInfo4Ex& info, const std::uint8_t* buffer, int size)
{
    FieldReader reader(buffer, size);
    if (!reader.read(info.total))
        return -1;
    reader.readAll(info.name, info.size, info.date);
    return reader.result();
}

void FileInfo4Ex2Str(const FileInfo4Ex& info, std::string& text)
{
    text = formatText("FileName= %s, size = %d, LastModif=%s", textOf(info.name).c_str(), static_cast<int>(info.size),
                      textOf(info.date).c_str());
}

int DataGetFileReq2Buf(const DataGetFileReq& request, std::uint8_t* buffer)
{
    return request.text.fits() ? writeFields(buffer, request.request, request.word, request.text) : -1;
}

int Buf2DataGetFileReq(const std::uint8_t* buffer, DataGetFileReq& request, int size)
{
    FieldReader reader(buffer, size);
    reader.readAll(request.request, request.word, request.text);
    return reader.result();
}

int DataGetFileResp2Buf(const DataGetFileResp& response, std::uint8_t* buffer)
{
    if (response.bytes.size() > UINT16_MAX)
        return -1;
    const auto length = static_cast<std::uint16_t>(response.bytes.size());
    const int headerLength = writeFields(buffer, response.word, response.byte, length);
    std::copy(response.bytes.begin(), response.bytes.end(), buffer + headerLength);
    return headerLength + length;
}
