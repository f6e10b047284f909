#pragma once
// The LRWAlimentos sanitary certificate of an invoiced document, printed from
// the certificate and guide dialog (48 x 136): eleven items a page from line
// 12, the observation in "OBS: " lines of 130 completed with "*", the item
// area crossed out with "*", and on every page the form's data block from
// line 24 with that page's totals.
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoLRWAlimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
