#pragma once
// Notes a data load stored as authorised without a signed document: each is
// built, signed and sent through its company's NF-e engine, and stored as the
// tax authority authorised it (document, protocol, time, receipt).
#include <string>
#include <vector>

namespace db {
class Connection;
}

// The outgoing NF-e held as authorised ("A") whose stored document carries no
// signature, in identifier order.
std::vector<int> NotasAutorizadasSemAssinatura(db::Connection& c);

// Sends each of them (engine of its company, settings in
// PastaArquivosConfiguracaoEdoc()) and stores what the authority answered.
// Raises with the note and the authority's reason when one is not authorised;
// those already done stay done. Returns how many were authorised.
int AutorizaNotasGravadas(db::Connection& c);

// The same notes of `destino` take what another database of the same data (`origem`,
// where they were already authorised) stores for them, note by note identifier: the
// signed document, key, protocol, receipt, authorisation and issue times, also of a note
// `origem` has cancelled since (its own later work). All or nothing: raises naming the
// first note `origem` holds unsigned or lacks. Returns how many.
int CopiaNotasAutorizadas(db::Connection& origem, db::Connection& destino);
