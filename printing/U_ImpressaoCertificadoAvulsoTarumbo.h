#pragma once
// The Tarumbo sanitary certificate of an invoiced document, printed from the
// certificate and guide dialog (64 x 133 at eight lines an inch): sixteen
// items a page from line 14, the observation in "OBS: " lines of 132
// completed with "*", the item area crossed out with "*", and on every page
// the form's data block from line 31 with that page's totals; a document
// without a brand prints the plant's SIF in its place (the installation's
// SIF_TARUMBO).
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoTarumbo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
