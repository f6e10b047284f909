/*
 * Opens one receivable title of an outgoing invoice in the detail dialog of a title list form that
 * the adapter creates and frees itself. Adding opens the list's query empty and fills a new row
 * from the invoice's data; modifying opens it on a company and key. Both paths end in the same
 * private step, which shows the dialog modally and drops a row left unposted. The install function
 * fills the hook through which billing creates the adapter, plus two hooks that report on the
 * invoice screens.
 */
#include "finance/TitulosNotaSaidaFinanceiro.h"

#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"

namespace {

class TitulosNotaSaidaFinanceiro : public ITitulosNotaSaida {
public:
  explicit TitulosNotaSaidaFinanceiro(ui::Component* dono) : lista_(CriaTitulosReceber(dono)) { lista_->avulsa = 0; }
  ~TitulosNotaSaidaFinanceiro() override {
    // The global is cleared before the form is freed, and only when it points to this list, so
    // another open title list keeps its pointer.
    if (F_Titulo_Receber_Novo == lista_) F_Titulo_Receber_Novo = nullptr;
    ui::Free(lista_);
  }

  void Adiciona(const TTituloNotaSaida& t) override {
    lista_->Q_Empresa.Close();
    lista_->Q_Empresa.Open();
    // No title yet: the query opens empty and takes the new one.
    AbreTituloReceber(*lista_, -1);
    db::Query& q = lista_->Q_Titulo_Receber;
    q.Insert();
    q.FieldByName("codigo_cliente").SetValue(t.codigo_cliente);
    q.FieldByName("origem").SetAsString(t.origem);
    q.FieldByName("sequencial_especie_titulo").SetValue(t.sequencial_especie_titulo);
    q.FieldByName("codigo_especie").SetValue(t.codigo_especie);
    q.FieldByName("codigo_empresa").SetValue(t.codigo_empresa);
    q.FieldByName("codigo_representante").SetValue(t.codigo_representante);
    q.FieldByName("codigo_empenho").SetValue(t.codigo_empenho);
    q.FieldByName("id_especie_cobranca").SetValue(t.id_especie_cobranca);
    q.FieldByName("data_emissao").SetValue(t.data_emissao);
    // A null value or number is not written, so the inserted row keeps what it already holds
    // there.
    if (!t.valor.IsNull()) q.FieldByName("VALOR").SetValue(t.valor);
    if (!t.numero_titulo.IsNull()) q.FieldByName("NUMERO_TITULO").SetValue(t.numero_titulo);
    Mostra(q);
  }

  void Modifica(double empresa, double chave) override {
    lista_->Q_Empresa.Close();
    lista_->Q_Empresa.Open();
    db::Query& q = lista_->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetAsFloat(empresa);
    q.ParamByName("CHAVE").SetAsFloat(chave);
    for (const char* s : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(s).SetAsString("S");
    q.Open();
    // No title under this company and key: the dialog is not shown.
    if (q.IsEmpty()) return;
    q.Edit();
    Mostra(q);
  }

private:
  // The detail dialog without "&Novo" and with the origin fixed; it saves the title.
  void Mostra(db::Query& q) {
    TF_Titulo_Receber_Novo_Detalhe* d = lista_->Detalhe;
    d->B_Novo->SetVisible(false);
    d->Novo1->Visible = false;
    d->Novo1->Enabled = false;
    d->DezeziDBRadioGroup1->SetEnabled(false);
    d->MainTable = &q;
    d->ShowModal();
    // A row still in Edit or Insert was not posted by the dialog, so its changes are dropped here.
    if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert) q.Cancel();
  }

  TF_Titulo_Receber_Novo* lista_;
};

}  // namespace

std::unique_ptr<ITitulosNotaSaida> CriaTitulosNotaSaidaFinanceiro(ui::Component* dono) {
  return std::make_unique<TitulosNotaSaidaFinanceiro>(dono);
}

void InstalaTitulosNotaSaida() {
  CriaTitulosNotaSaida() = CriaTitulosNotaSaidaFinanceiro;
  // The hooks read the form globals at each call, so they follow screens opened and closed later.
  FaturamentoNotaSaidaAberta = [] { return F_Faturamento_Nota_Saida != nullptr; };
  NotaFaturadaAtual = []() -> std::optional<TNotaFaturadaAtual> {
    if (!F_Nota_Faturada || !F_Nota_Faturada->Q_Nota_Fiscal.Active() || F_Nota_Faturada->Q_Nota_Fiscal.IsEmpty())
      return std::nullopt;
    db::Query& n = F_Nota_Faturada->Q_Nota_Fiscal;
    return TNotaFaturadaAtual{n.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), n.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()};
  };
}
