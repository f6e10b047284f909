#pragma once
// The KXTBeef, LRWAlimentos, Pelundo and Cordeva transit guides on the host's certificate
// screen printer: the edible or inedible form by the screen's
// layout_comestivel, the item area filled to its last line (items, "OBS: "
// lines completed with "*", filler lines) and the form's closing block with
// the sheet's own totals. The whole selection's batches carry the guide
// before the first item prints. Pelundo's form has one version and refuses
// a selection without invoiced products.
class TF_CertificadoInspecao;

void ImprimeGuiaTransitoKXTBeef(TF_CertificadoInspecao& f);
void ImprimeGuiaTransitoLRWAlimentos(TF_CertificadoInspecao& f);
void ImprimeGuiaTransitoPelundo(TF_CertificadoInspecao& f);
// Cordeva's: an item with its production and expiry line below; a new sheet
// whenever the next item does not fit. Its job needs 51 lines of 156 columns.
void ImprimeGuiaTransitoCordeva(TF_CertificadoInspecao& f);
// Registers the four under their routine names, for orderpatch's exports.
void RegistraLayoutsGuiaTransitoKXTBeef();
