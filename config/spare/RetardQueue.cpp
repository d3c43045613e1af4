#include "config/spare/RetardQueue.h"

#include "core/FormatText.h"

std::string El4RetardQueue::El4RetardQueue2str() const
{
    return formatText("type= %d, Buf= %x %x %x %x %x %x %x %x , ValCount= %d\r\n", type, Buf[0], Buf[1], Buf[2], Buf[3],
                      Buf[4], Buf[5], Buf[6], Buf[7], ValCount);
}
