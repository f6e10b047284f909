#pragma once
// TF_LiberacaoPreco ("Liberação de Preço"): the price releases of one company below the price
// table, for one client, representative, table (and payment condition) and product. The list owns
// the release record: its query, the defaults of a new release and the save rules with the
// user's authority bands; each release is entered in the dialog TF_LiberacaoPrecoDetalhe, which
// edits the list's record. The order detail keeps a list hidden and opens the dialog on an order
// item through it (LiberacaoPrecoPedido); the ERP's menu shows it.
#include <memory>
#include <string>

#include "foundation/C_EntryGrid5.h"
#include "orders/ServicosPedido.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_LiberacaoPrecoDetalhe;

namespace liberacao_preco {

// The table price a release starts from: the price row of the table and product (the payment
// condition's row first), the quantity step of a table that varies with the quantity sold, the
// condition's surcharge and discount limit at its precision. Not `encontrado`: no price in the table.
struct PrecoTabela {
  bool encontrado = false;
  double preco = 0;
  double custo = 0;
  db::Value vendaLiberada;
};
PrecoTabela PrecoTabelaProduto(const db::Value& tabela, const db::Value& produto, const db::Value& condicao,
                               double quantidade);

// The conditions of a client's situation that a table admits ("CA": its condition rows; "CO": the
// conditions its price rows carry; "UN": any): columns "Descrição", "Código",
// SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL; parameters CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO.
extern const char* const kCondicoesAdmissiveis;
bool CondicaoAdmissivel(const db::Value& cliente, const db::Value& tabela, const db::Value& condicao);

// How a reduction from the table price stands against the session user's bands.
enum class Alcada {
  SemReducao,        // at or above the table price: not checked
  Coberta,           // a band of the user holds it
  ForaComPermissao,  // no band holds it; the user may release outside the bands
  Recusada,          // no band holds it and the user may not: `mensagem` tells
};
struct ResultadoAlcada {
  Alcada alcada = Alcada::SemReducao;
  std::string mensagem;
};
// One band at a time, by lowest minimum (the list and the detail).
ResultadoAlcada VerificaAlcada(double precoAnterior, double precoLiberado);
// The bands grouped by kind (the spreadsheet): any group that holds the reduction covers it.
ResultadoAlcada VerificaAlcadaAgrupada(double precoAnterior, double precoLiberado);
// The user's out-of-band permission (PERMITE_PREC_FORA_FX_LIBERACAO).
bool PermiteForaAlcada();

}  // namespace liberacao_preco

class TF_LiberacaoPreco : public TF_EntryGrid5 {
public:
  explicit TF_LiberacaoPreco(ui::Component* owner);
  ~TF_LiberacaoPreco() override;

  ui::Panel* Panel1;
  ui::Label* Label1;
  ui::DBLookupComboBox* DBLookupComboBox1;
  ui::DBGrid* DBGrid1;
  ui::Panel* Panel2;
  ui::SpeedButton* SpeedButton1;
  ui::MenuItem* Localiza1;
  db::Query Q_Empresa;
  db::Query Q_Parametros;
  db::Query Q_PermissaoUsuario;
  TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

  void FormShow(ui::Component* sender);
  void B_LocalizaClick(ui::Component* sender);
  void DBLookupComboBox1CloseUp(ui::Component* sender);
  // New (B_Novo), alter (B_Altera, DBGrid1) and delete (B_Exclui) of a release in the detail.
  void B_NovoClick(ui::Component* sender);
  void B_PrintClick(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void MainTableAfterOpen(db::DataSet& dataSet);
  void MainTableAfterInsert(db::DataSet& dataSet);
  // The save rules; a refusal shows its message and aborts the post.
  void MainTableBeforePost(db::DataSet& dataSet);

  // The company of the combo (the row Q_Empresa stands on); 0 when none.
  double EmpresaSelecionada() const;
  // Sets the combo's key, moving Q_Empresa to that company and reopening Q_Parametros for it.
  void SelecionaEmpresa(double codigo);
  // tabela_preco_descentralizada of the chosen company.
  bool TabelaDescentralizada();

private:
  void AbreParametros();
};

extern TF_LiberacaoPreco* F_LiberacaoPreco;

// The order detail's price release over a hidden list: created with the detail, released with it.
class LiberacaoPrecoPedido : public ILiberacaoPreco {
public:
  LiberacaoPrecoPedido();
  ~LiberacaoPrecoPedido() override;
  void AbreLiberacao(double empresa, const db::Value& liberacao, const TLiberacaoTelaPedido& dados) override;
  TF_LiberacaoPreco* Lista() const { return lista_; }

private:
  TF_LiberacaoPreco* lista_ = nullptr;
};
