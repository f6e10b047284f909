#pragma once
// The purchase-invoice forms as the XML import reaches them after its save: the list
// (F_Nota_Entrada_Novo), the header (F_Nota_Entrada_Detalhe_Novo) and the item form
// (F_Nota_Entrada_Detalhe_Item_Novo). The import model knows only this interface; the product fills
// FormulariosNotaEntradaImportacao() with the forms' implementation (InstalaFormulariosNotaEntrada),
// tests with a recording double.
namespace compras {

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
};

// Empty (nullptr) where no purchase-invoice forms are built: the after-save steps then do nothing.
FormulariosNotaEntrada*& FormulariosNotaEntradaImportacao();

// The product's implementation over the forms' variables, installed by the billing library.
void InstalaFormulariosNotaEntrada();

}  // namespace compras
