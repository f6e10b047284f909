#pragma once
// The bank slips printed on a bank's pre-printed dot-matrix form, one slip a
// page, from the titles query and printer object of the bank-slip dialog of
// invoiced notes: Banco do Brasil, Bradesco, Credinosp, Banco Real and the
// form of the customer firm Ostreva. Each export receives the address of the
// caller's variable holding the titles query (prepared; opened here) and the
// address of its variable holding the printer object.
//
// A title whose slip was issued already (a bank number or a digitable line
// stored) prints with its own number and keeps it, so its number and stored
// line never part; the other titles are numbered consecutively from the first
// row's NUMERO_PRIMEIRO_BOLETO in the order of the query. Numbers and the
// printed state 'I' are written once the job went out, all titles in one
// short transaction (inside the caller's, when one is open); a cancelled
// set-up, a preview closed unprinted or a failed output (no printer, an error
// half-way) writes nothing and tells the clerk why.

// Registers the five layouts under their routine names (billingpatch calls it).
void RegistraLayoutsBoletosNotaSaida();
