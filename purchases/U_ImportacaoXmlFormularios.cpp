// The purchase-invoice forms behind FormulariosNotaEntrada: what the import's after-save steps do
// to the list, the header and the item form.
#include "purchases/U_ImportacaoXmlFormularios.h"

#include <string>

#include "foundation/U_TALVO.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"

namespace compras {

FormulariosNotaEntrada*& FormulariosNotaEntradaImportacao() {
  static FormulariosNotaEntrada* formularios = nullptr;
  return formularios;
}

namespace {

class FormulariosProduto final : public FormulariosNotaEntrada {
public:
  bool ListaExiste() override { return F_Nota_Entrada_Novo != nullptr; }
  bool TelaChamadaNotaEntrada() override { return F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->telaChamadaNotaEntrada; }

  void MostraListaEmpresaAtual() override {
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo;
    if (!lista) return;
    // The company list keeps its columns and "<Todas>" row, reduced to the session's company.
    lista->Q_Empresa.Close();
    lista->Q_Empresa.SQL().SetText(std::string("SELECT CODIGO_EMPRESA, NOME FROM (") + nota_entrada_sql::kEmpresas +
                                   ") E WHERE CODIGO_EMPRESA = :EMPRESA_ATUAL");
    lista->Q_Empresa.ParamByName("EMPRESA_ATUAL").SetAsFloat(static_cast<double>(EmpresaAtual()));
    lista->FormShow(nullptr);
    ReabreNotas(*lista, 0);
  }

  void PosicionaLista(double notaEntrada) override {
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo;
    if (!lista) return;
    lista->FormShow(nullptr);
    ReabreNotas(*lista, notaEntrada);
  }

  int AbreItensNota(double notaEntrada) override {
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    if (!cabecalho) return 0;
    db::Query& itens = cabecalho->Q_Item_Entrada;
    itens.Close();
    itens.ParamByName("sequencial_nota_entrada").SetAsFloat(notaEntrada);
    itens.Open();
    cabecalho->solicita_boletim_ocorrencia = 0;
    return itens.RecordCount();
  }

  void RecalculaCustoMedioItens() override {
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo;
    if (!cabecalho || !lista) return;
    db::Query& itens = cabecalho->Q_Item_Entrada;
    cabecalho->MainTable = &lista->Q_Nota_Entrada;
    for (itens.First(); !itens.Eof(); itens.Next()) {
      if (F_Nota_Entrada_Detalhe_Item_Novo) F_Nota_Entrada_Detalhe_Item_Novo->MainTable = &itens;
      itens.Edit();
      Valor_Unitario(itens, lista->Q_Nota_Entrada);
      itens.Post();
    }
  }

  void MarcaNotaImportada(double notaEntrada) override {
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    if (!cabecalho) return;
    ImportacaoAutomatica = true;
    cabecalho->SequenceNotaEntradaImportacao = notaEntrada;
    int devolucao = 0;
    if (F_Nota_Entrada_Novo && !F_Nota_Entrada_Novo->Q_Nota_Entrada.IsEmpty())
      devolucao = F_Nota_Entrada_Novo->Q_Nota_Entrada.FieldByName("DEVOLUCAO").AsInteger();
    cabecalho->HabilitaFornecedorOuCliente(devolucao);
  }

private:
  // The list's invoices of the company its company list shows; with an invoice, that one only.
  static void ReabreNotas(TF_Nota_Entrada_Novo& lista, double notaEntrada) {
    db::Query& notas = lista.Q_Nota_Entrada;
    notas.Close();
    notas.ParamByName("CODIGO_EMPRESA").SetAsFloat(lista.EmpresaEscolhida());
    notas.ParamByName("CHAVE").SetAsFloat(notaEntrada);
    notas.Open();
  }
};

}  // namespace

void InstalaFormulariosNotaEntrada() {
  static FormulariosProduto produto;
  FormulariosNotaEntradaImportacao() = &produto;
}

}  // namespace compras
