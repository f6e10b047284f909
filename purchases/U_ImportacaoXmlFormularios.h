#pragma once
// The purchase-invoice forms as the XML import reaches them after its save: the list
// (F_Nota_Entrada_Novo), the header (F_Nota_Entrada_Detalhe_Novo) and the item form
// (F_Nota_Entrada_Detalhe_Item_Novo). The import model knows only this interface; the product fills
// FormulariosNotaEntradaImportacao() with the forms' implementation (InstalaFormulariosNotaEntrada),
// tests with a recording double.
#include <string>

namespace compras {

// The invoice the purchase-invoice forms handle was just created by an XML import: set by the save
// right before its commit, cleared by the header once its review of that invoice ends.
extern bool NotaImportadaXML;

class FormulariosNotaEntrada {
public:
  virtual ~FormulariosNotaEntrada() = default;

  // The list form exists.
  virtual bool ListaExiste() = 0;
  // The list's telaChamadaNotaEntrada flag (false without a list).
  virtual bool TelaChamadaNotaEntrada() = 0;
  // The list's company list reduced to the session's company, its FormShow, and its invoice query
  // reopened for that company.
  virtual void MostraListaEmpresaAtual() = 0;
  // The list's FormShow and its invoice query reopened on the company of its company list and that
  // one invoice.
  virtual void PosicionaLista(double notaEntrada) = 0;
  // The header's item query reopened for the invoice, its solicita_boletim_ocorrencia set to 0; the
  // number of items.
  virtual int AbreItensNota(double notaEntrada) = 0;
  // Every item of the header's item query recomputed by the item form's average-cost routine, with
  // the list's current invoice as the header's, and posted.
  virtual void RecalculaCustoMedioItens() = 0;
  // The header works on the imported invoice (NotaEntradaImportada, SequenceNotaEntradaImportacao)
  // with its party fields chosen by the return flag of the list's current invoice.
  virtual void MarcaNotaImportada(double notaEntrada) = 0;

  // What the saves do with the forms once the invoice is committed. A double that leaves one out
  // gets the forms' absence: nothing done, the closing not done.
  // The header works unattended on this invoice (its current-invoice sequence) until the list opens
  // an invoice for editing.
  virtual void DefineNotaCabecalho(double /*notaEntrada*/) {}
  // The list's invoice query reopened on that one invoice of the company, whatever its situation and
  // date, and made the header's main dataset.
  virtual void MostraNotaNaLista(double /*codigoEmpresa*/, double /*notaEntrada*/) {}
  // The header's "&Fechar Nota" on the invoice of its main dataset: false when a check refused it
  // (its box shown, or its error raised unattended) or it failed; the invoice then stays open.
  virtual bool FechaNota() { return false; }
  // The header's review of the list's current invoice (its record dialog, modal); when it ends the
  // header is done with the imported invoice (NotaImportadaXML cleared).
  virtual void RevisaNota() {}
  // The list's "Altera" on its current invoice: the header opened on it for editing.
  virtual void AlteraNotaLista() {}
  // The expense-contract instalment chosen on the import, for the header to write into the invoice
  // when it opens it (the list's v_numero_titulo).
  virtual void NumeroTituloContrato(const std::string& /*numeroTitulo*/) {}
};

// Empty (nullptr) where no purchase-invoice forms are built: the after-save steps then do nothing.
FormulariosNotaEntrada*& FormulariosNotaEntradaImportacao();

// The product's implementation over the forms' variables, installed by the billing library.
void InstalaFormulariosNotaEntrada();

}  // namespace compras
