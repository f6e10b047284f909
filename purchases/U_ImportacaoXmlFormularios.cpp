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

bool NotaImportadaXML = false;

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
      Valor_Unitario(itens, lista->Q_Nota_Entrada, cabecalho->solicita_boletim_ocorrencia);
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

  void DefineNotaCabecalho(double notaEntrada) override {
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    if (!cabecalho) return;
    // The header's closing takes this key while the forms work unattended on the import.
    ImportacaoAutomatica = true;
    cabecalho->SequenceNotaEntradaImportacao = notaEntrada;
  }

  void MostraNotaNaLista(double codigoEmpresa, double notaEntrada) override {
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo;
    if (!lista) return;
    db::Query& notas = lista->Q_Nota_Entrada;
    notas.Close();
    notas.ParamByName("ELIMINAR_FILTRO_DATA").SetAsFloat(1);
    for (const char* situacao :
         {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO", "FECHADA", "CANCELADA", "DENEGADA"})
      notas.ParamByName(situacao).SetAsString("S");
    notas.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    // The key filter the list's own search sets back to 0, so its next search lists every invoice again.
    notas.ParamByName("CHAVE").SetAsFloat(notaEntrada);
    notas.Open();
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->MainTable = &notas;
  }

  bool FechaNota() override {
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    if (!cabecalho || !cabecalho->MainTable || cabecalho->MainTable->IsEmpty()) return false;
    db::DataSet& nota = *cabecalho->MainTable;
    cabecalho->numero_antigo = nota.FieldByName("NOTA_ENTRADA").AsFloat();
    cabecalho->b_conferir_nota->SetCaption("&Fechar Nota");
    try {
      cabecalho->b_conferir_notaClick(cabecalho->b_conferir_nota);
    } catch (...) {
      // Refused or failed: the invoice stays open; the import reports it as imported with
      // inconsistencies.
      if (nota.State() == db::DataSetState::Edit || nota.State() == db::DataSetState::Insert) nota.Cancel();
      return false;
    }
    // A closing that ends in divergences or warnings leaves the invoice open: not a success.
    return nota.FieldByName("SITUACAO").AsString() == "F";
  }

  void RevisaNota() override {
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo;
    if (!cabecalho || !lista) return;
    struct Fim {
      ~Fim() { NotaImportadaXML = false; }
    } fim;
    cabecalho->AlteraRegistro(lista->Q_Nota_Entrada);
  }

  void AlteraNotaLista() override {
    if (F_Nota_Entrada_Novo) F_Nota_Entrada_Novo->B_AlteraClick(nullptr);
  }

  void NumeroTituloContrato(const std::string& numeroTitulo) override {
    if (F_Nota_Entrada_Novo) F_Nota_Entrada_Novo->v_numero_titulo = numeroTitulo;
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
