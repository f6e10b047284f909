/*
 * Reads one load list by its key and derives the merchant answer from its order count and its
 * DISTRIBUIR.
 */
#include "billing/RomaneioMarchant.h"

#include <string>

#include "platform/db/Query.h"

bool RomaneioComMarchant(db::Database& banco, double romaneio) {
  // The spliced subquery refers to R, so the outer table must keep that alias.
  db::Query r(&banco);
  r.SQL().SetText(std::string("SELECT /*PRG#4492*/ ") + kPedidosMarchantRomaneio +
                  " MARCHANT, R.DISTRIBUIR FROM TALVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :romaneio");
  r.ParamByName("romaneio").SetAsFloat(romaneio);
  r.Open();
  return !r.IsEmpty() && (r.FieldByName("MARCHANT").AsFloat() > 0 || r.FieldByName("DISTRIBUIR").AsString() == "C");
}
