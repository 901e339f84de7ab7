/*
 * Ties the fields of a message to their columns; the call order is also the cached layout, in
 * which tipsType takes one byte.
 */
#include "core/config/TipsConfig.h"

#include "core/config/RowFields.h"

void CTipsConfig::Describe(CRowFields& fields)
{
    fields.Column("tipsUid", uid);
    fields.Column("tipsType", tipsType);
    fields.Column("petUid", petUid);
    fields.Column("petTimeline", petTimeline);
    fields.Column("tipsDesc", tipsDesc);
}
