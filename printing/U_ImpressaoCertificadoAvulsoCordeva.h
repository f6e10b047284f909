#pragma once
// The Cordeva sanitary certificate of an invoiced document, printed from the
// certificate and guide dialog (64 x 160 at eight lines an inch): 22 items a
// page from line 15, the observation in "OBS: " lines of 150 completed with
// "*", the item area crossed out with "*" to its 22nd line, and on every page
// the dialog's Cordeva closing block.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoCordeva(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
