#include "core/config/ConfigDataInterface.h"

#include "core/config/RowFields.h"

void IConfigDataInterface::ParseItem(const CReaderRow& row)
{
    CRowFields fields(row);
    Describe(fields);
}

void IConfigDataInterface::LoadFromBinary(CBinaryReader& in)
{
    CRowFields fields(in);
    Describe(fields);
}

void IConfigDataInterface::SaveToBinary(CBinaryWriter& out) const
{
    // Describe is shared with reading, hence not const; writing changes no field.
    CRowFields fields(out);
    const_cast<IConfigDataInterface*>(this)->Describe(fields);
}
