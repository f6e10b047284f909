#pragma once
// The schema's sequences and the key columns their numbers fill, and the step that brings every
// sequence above the rows a database already holds: a database filled with rows of their own
// numbers (the demo, a load of another database's rows) would otherwise hand those numbers out
// again.
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace database {

// A sequence ("TALVO_MAT.SQ_NOTA_SAIDA") and a numeric column of a table of its schema that its
// numbers fill: the column SEQUENCIAL_<name> or ID_<name> of any table, or the primary key of
// the table <name> itself.
struct SequenceColumn {
  std::string sequence, table, column;
};

// Every such pair the embedded schema declares, in the schema's order.
const std::vector<SequenceColumn>& SequenceColumns();

// Moves every sequence so that its next number is above the highest value its columns hold.
void RaiseSequencesAboveRows(db::Connection& c);

}  // namespace database
