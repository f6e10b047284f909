#pragma once
#include <string>
#include <vector>

namespace fiscal {

// One line of a document text after framing is checked.
struct Tx2Event {
  enum Kind { Field, OpenItem, CloseItem, OpenCobranca, CloseCobranca, OpenPart, ClosePart };
  Kind kind;
  std::string key;    // field key, or part name
  std::string value;  // field value
  int line = 0;       // 1-based line in the batch text
};

// One INCLUIR ... SALVAR document of a batch.
struct Tx2Document {
  int firstLine = 0;
  std::vector<Tx2Event> events;
};

// Splits a batch text (several documents, lines joined by CR LF or LF) and checks the
// framing: markers nest, every opened block is closed by its own marker, field lines
// stand inside a document. Throws FiscalError naming the line.
std::vector<Tx2Document> parseTx2(const std::string& text);

}  // namespace fiscal
