#pragma once
// Printing from the issued-invoice list: what the invoice printing hands the
// document without fiscal validity. The layouts are called through the print
// dispatch (foundation/DespachoImpressao.h).

class TF_Nota_Faturada;

// Readies the form's document without fiscal validity (ppReport_Doc) for its
// preview: reopens its documents (the invoices under scratch key 0 whose
// category makes such a document), loads the company's logo once, reopens
// the titles ("tit") and items ("item") of each document as it is laid out,
// and, once the pages went to the printer, marks those invoices printed.
void PreparaDocumentoSemValidade(TF_Nota_Faturada& f);
