#pragma once
// a * b / c with halves rounded away from zero, as the Windows version rounds font
// sizes and scaled lengths; computed in 64 bits so the product cannot overflow.
inline int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    if (c == 0)
        return -1;
    const bool negativ = (p < 0) != (c < 0);
    const long long betragP = p < 0 ? -p : p;
    const long long betragC = c < 0 ? -static_cast<long long>(c) : c;
    const long long q = (betragP + (betragC / 2)) / betragC;
    return int(negativ ? -q : q);
}
