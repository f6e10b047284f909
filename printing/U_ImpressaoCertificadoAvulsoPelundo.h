#pragma once
// The Pelundo sanitary certificate of an invoiced document, printed from the
// certificate and guide dialog, on the edible-products form (ten items a page
// from line 15, the values four columns further left, the embarkation block,
// the copies and the city) or the inedible one (twelve items from line 12):
// the observation in "OBS: " lines of 132 completed with "*", the item area
// crossed out with "*", and on every page the data block from line 25 with
// the dialog's totals. A document without a brand prints the plant's SIF in
// its place (the installation's SIF_PELUNDO).
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImprimeCertificadoAvulsoPelundo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
