#pragma once
// The KXTBeef sanitary certificate of an invoiced document, printed from the
// certificate and guide dialog: ten items a page from line 14, the
// observation in "OBS: " lines of 132 completed with "*", the item area
// crossed out with "*" to its last line, and on every page the form's data
// block from line 24 with that page's totals.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoKXTBeef(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
