#include "core/spare/ElemQueue4ParseRecvV2.h"

ElemQueue4ParseRecvV2& ElemQueue4ParseRecvV2::operator=(const ElemQueue4ParseRecvV2& other)
{
    copyWords(other);
    payload.Update(other.payload.Data(), other.payload.Length());
    return *this;
}

int ElemQueue4ParseRecvV2::AddElem(const ElemQueue4ParseRecvV2& other)
{
    if (other.payload.Length() > payload.Capacity() - payload.Length())
        return -1;
    if (other.payload.Length() > 0) {
        payload.Add(other.payload);
        copyWords(other);
    }
    return payload.Length();
}

void ElemQueue4ParseRecvV2::copyWords(const ElemQueue4ParseRecvV2& other)
{
    word = other.word;
    value = other.value;
    flag = other.flag;
}
