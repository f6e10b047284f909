/*
 * Implements three dialogs of the order list: cancelling an order with a reason, moving it to
 * another company, and showing and printing the stock left for sale. The cancellation works on the
 * order number put in pedido, while the other two read the current row and filters of the list
 * that Lista finds. The first two load their combo boxes on showing, keep the row keys in a vector
 * parallel to the items, and hand the change to a database package. The stock dialog picks one of
 * two queries by a company parameter, and its report prints the same open query the grid shows.
 */
#include "orders/U_DigitacaoPedidoDialogos.h"
#include "orders/ServicosPedido.h"

#include <cmath>
#include <stdexcept>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteDataSet.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Messages.h"

namespace {

// Order numbers travel as double; rounding to a whole number first gives "123", where
// std::to_string on the double would give "123.000000".
std::string Inteiro(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// Reads the leading number of a text: "12 - Sul" gives 12, as stoll stops at the first character
// that does not fit. Empty text, text without a leading number and a number out of range make
// stoll throw and give 0, so callers cannot tell these from a real 0.
int64_t ComoInteiro(const std::string& texto) {
  try {
    return std::stoll(texto);
  } catch (...) {
    return 0;
  }
}

// The form owns the label while pai is where it is shown. A width of 0 or less falls back to 100.
ui::Label* Rotulo(ui::Form& f, const char* nome, QWidget* pai, const std::string& texto, int x, int y, int w = 0) {
  auto* l = new ui::Label(&f, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, w > 0 ? w : 100, 18);
  return l;
}

// The order list: the dialog's owner, else the open list.
TF_DigitacaoPedido* Lista(const ui::Component* dialogo) {
  if (auto* l = dynamic_cast<TF_DigitacaoPedido*>(dialogo->Owner())) return l;
  // Callers use the result without a null test, so a missing list has to end in an exception.
  if (!F_DigitacaoPedido) throw std::runtime_error("A digitação de pedidos não está aberta");
  return F_DigitacaoPedido;
}

}  // namespace

// --- cancellation ---------------------------------------------------------------------------

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(ui::Component* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoCancelamento"), Q_Motivo(&DataModule_Library->Database1) {
  SetCaption("Motivo Cancelamento Pedido");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(420, 110);
  btnConfirmar = AddToolButton(*this, ToolBar1, "btnConfirmar", "&Confirmar", "Confirmar o Cancelamento", true);
  PlaceBefore(btnConfirmar, B_Sair);
  auto* corpo = new ui::Panel(this, "pnlMotivo", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  lbMotivo = Rotulo(*this, "lbMotivo", corpo, "Motivo", 10, 12);
  cmbMotivo = new ui::ComboBox(this, "cmbMotivo", corpo);
  cmbMotivo->SetStyle(ui::ComboStyle::DropDownList);
  cmbMotivo->SetBounds(10, 32, 396, 22);
  // The row from DUAL puts a blank entry with key 0 in front of the reasons, as long as their keys
  // are positive. FormShow selects it, so the user has to pick a reason before confirming.
  Q_Motivo.SQL().SetText(
      "SELECT /*PRG# 0263*/ 0 SEQUENCIAL_MOTIVO_CANCELAMENTO, ' ' DESCRICAO FROM DUAL\n"
      "UNION ALL\n"
      "SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO FROM TALVO_VEN.MOTIVO_CANCELAMENTO\n"
      " WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1\n"
      "ORDER BY 1");
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoCancelamento::FormShow);
  btnConfirmar->OnClick = ui::Handler(this, &TF_DigitacaoPedidoCancelamento::btnConfirmarClick);
}

void TF_DigitacaoPedidoCancelamento::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  Q_Motivo.Close();
  Q_Motivo.Open();
  chavesMotivo.clear();
  std::vector<std::string> textos;
  // Key and text are added in the same pass, so item i of the combo box belongs to
  // chavesMotivo[i]. Sorting or filtering one of them alone would cancel orders under the wrong
  // reason.
  for (Q_Motivo.First(); !Q_Motivo.Eof(); Q_Motivo.Next()) {
    chavesMotivo.push_back(Q_Motivo.Fields(0).AsInteger());
    textos.push_back(Q_Motivo.Fields(1).AsString());
  }
  cmbMotivo->SetItems(textos);
  cmbMotivo->SetItemIndex(0);
}

int64_t TF_DigitacaoPedidoCancelamento::MotivoEscolhido() const {
  // ItemIndex may be -1 with nothing selected. That gives 0, the key of the blank entry as well,
  // so one test for 0 covers both cases.
  const int i = cmbMotivo->ItemIndex();
  return i >= 0 && i < static_cast<int>(chavesMotivo.size()) ? chavesMotivo[static_cast<size_t>(i)] : 0;
}

// Settles the card side before the order itself is cancelled. True means the cancellation may go
// on, either because there was nothing to settle or because the service accepted every required
// call. False leaves the order alone without an error, and an exception stops the cancellation
// with the service's text.
bool TF_DigitacaoPedidoCancelamento::CancelaTransacaoCartao(const std::string& sequencialPedido) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG# 0263*/ P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, NVL(E.TIPO_INTEGRACAO_API, 0) TIPO_INTEGRACAO_API\n"
      "  FROM TALVO_VEN.PEDIDO P JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
      " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
  q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(static_cast<double>(ComoInteiro(sequencialPedido)));
  q.Open();
  // Nothing to settle at the service for a kind that is not an integrated card kind.
  if (q.IsEmpty() || q.FieldByName("TIPO").AsString() != "CT" || q.FieldByName("TIPO_INTEGRACAO_API").AsInteger() != 1)
    return true;
  auto& fabrica = FabricaCieloCheckout();
  // Tested before the link is looked at, so without a client even an integrated card order that
  // has no link is left uncancelled.
  if (!fabrica) {
    // Without the payment-link client the order stays as it is.
    FuncaoNaoDisponivel("Cancelar Transação do Cartão");
    return false;
  }
  if (q.FieldByName("ID_LINK").AsString().empty()) return true;
  std::unique_ptr<ICieloCheckout> cielo = fabrica();
  // Each call's own failure, or a refusal of the service, stops the cancellation with its text.
  auto chama = [&](const char* prefixo, auto metodo, bool exigeOk) {
    std::string resposta, status;
    try {
      status = ((*cielo).*metodo)(sequencialPedido, resposta);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(prefixo) + e.what());
    }
    // Stands outside the try block, so the prefix is not put in front of the message twice.
    if (exigeOk && status != "OK") throw std::runtime_error(std::string(prefixo) + status);
    return std::pair{status, resposta};
  };
  std::string numero = q.FieldByName("ORDER_NUMBER_LINK").AsString();
  // An order without a stored number is looked up through its payment link. If that answer is not
  // "OK", or carries no orderNumber, numero stays empty and only the link is removed.
  if (numero.empty()) {
    const auto [status, resposta] = chama("Erro cancelamento Cielo (ConsultarPagamentoIDLink) \r",
                                          &ICieloCheckout::ConsultarPagamentoIDLink, false);
    if (status == "OK") numero = getCamposJsonString(resposta, "orderNumber");
  }
  // The transaction is cancelled before the link is deleted. A refusal here throws, so the link is
  // still there for another attempt.
  if (!numero.empty()) chama("Erro cancelamento Cielo (CancelarTransacao) \r", &ICieloCheckout::CancelarTransacao, true);
  chama("Erro cancelamento Cielo(ExcluirLinkPagamento) \r", &ICieloCheckout::ExcluirLinkPagamento, true);
  return true;
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick(ui::Component*) {
  const int64_t motivo = MotivoEscolhido();
  // Abort must leave the handler here, or the order would be cancelled with reason 0.
  if (motivo == 0) {
    ui::MessageDlg("É Necessário Informar o Motivo de Cancelamento!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // The service goes first: if it refuses, the exception leaves before the order is touched in the
  // database.
  if (CancelaTransacaoCartao(Inteiro(pedido))) {
    db::Database& base = DataModule_Library->Database1;
    db::Query q(&base);
    q.SQL().SetText(
        " BEGIN /*PRG# 0263*/ \n"
        "   talvo_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo ); \n"
        "   COMMIT;  \n"
        " END;       ");
    q.ParamByName("sequencial_pedido").SetAsFloat(pedido);
    // The cancellation date is the server's, so a wrong clock on the workstation does not reach
    // the order.
    q.ParamByName("data").SetAsDateTime(DataHoraServidor());
    q.ParamByName("sequencial_motivo").SetAsFloat(static_cast<double>(motivo));
    // Only a transaction opened here is committed here; one the caller already had open is joined.
    const bool propria = !base.InTransaction();
    if (propria) base.StartTransaction();
    try {
      q.ExecSQL();
      // The block has a COMMIT of its own, so whether a transaction is still open is asked again
      // before committing.
      if (propria && base.InTransaction()) base.Commit();
    } catch (...) {
      // Nothing of the block stays; the dialog stays open with the error.
      if (base.InTransaction()) base.Rollback();
      throw;
    }
  }
  // Reached after a cancellation and also when the card step returned false; an exception skips
  // it.
  Close();
}

// --- move -------------------------------------------------------------------------------------

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(ui::Component* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoMover"), Q_Empresa(&DataModule_Library->Database1) {
  SetCaption("Mover Pedido");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(460, 250);
  B_Confirmar = AddToolButton(*this, ToolBar1, "B_Confirmar", "&Confirmar", "Confirmar", true);
  PlaceBefore(B_Confirmar, B_Sair);
  auto* corpo = new ui::Panel(this, "pnlMover", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  gbOrigem = new ui::GroupBox(this, "gbOrigem", corpo);
  gbOrigem->SetCaption("Pedido Origem");
  gbOrigem->SetBounds(8, 4, 444, 140);
  const char* rotulos[] = {"Empresa", "Pedido", "Agente", "Cliente", "Categoria", "Total Pedido"};
  ui::Label** valores[] = {&txtEmpresa, &txtPedido, &txtAgente, &txtCliente, &txtCategoria, &txtTotalPedido};
  const char* nomes[] = {"txtEmpresa", "txtPedido", "txtAgente", "txtCliente", "txtCategoria", "txtTotalPedido"};
  // The three arrays run in parallel, so a new line needs an entry in each and a higher bound.
  // Rows are 19 apart: the first label stands at 20, the sixth at 20 + 5 * 19 = 115 and ends at
  // 133, inside the box's height of 140. Writing through valores fills the form's own label
  // members.
  for (int i = 0; i < 6; ++i) {
    Rotulo(*this, (std::string("lb") + rotulos[i]).c_str(), gbOrigem, rotulos[i], 10, 20 + i * 19, 90);
    *valores[i] = Rotulo(*this, nomes[i], gbOrigem, "", 104, 20 + i * 19, 330);
  }
  lbEmpresaDestino = Rotulo(*this, "lbEmpresaDestino", corpo, "Empresa Destino", 10, 152);
  ComboEmpresa = new ui::ComboBox(this, "ComboEmpresa", corpo);
  ComboEmpresa->SetStyle(ui::ComboStyle::DropDownList);
  ComboEmpresa->SetBounds(10, 172, 440, 22);
  // Offers the permitted companies except the one the order is in. The order is by the built text,
  // and the leading zero keeps single digits in place: company 5 becomes "(05) ..." and stands
  // before "(12) ...".
  Q_Empresa.SQL().SetText(
      "SELECT /*PRG# 0263*/ E.CODIGO_EMPRESA,\n"
      // two digits at least: LPAD would cut a code from 100 on
      "       '(' || CASE WHEN E.CODIGO_EMPRESA < 10 THEN '0' END || TO_CHAR(E.CODIGO_EMPRESA) || ') ' ||\n"
      "       E.RAZAO_SOCIAL RAZAO_SOCIAL\n"
      "  FROM TALVO_FIS.EMPRESA E\n"
      " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS)\n"
      "   AND E.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM\n"
      " ORDER BY 2");
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoMover::FormShow);
  B_Confirmar->OnClick = ui::Handler(this, &TF_DigitacaoPedidoMover::B_ConfirmarClick);
}

void TF_DigitacaoPedidoMover::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  CarregaDadosPedido();
  Q_Empresa.Close();
  // The origin company is bound anew on each showing, since the list may stand on an order of
  // another company by then.
  Q_Empresa.ParamByName("CODIGO_EMPRESA_ORIGEM").SetValue(Lista(this)->MainTable.FieldByName("CODIGO_EMPRESA").Value());
  Q_Empresa.Open();
  chavesEmpresa.clear();
  std::vector<std::string> textos;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
    chavesEmpresa.push_back(Q_Empresa.Fields(0).AsInteger());
    textos.push_back(Q_Empresa.Fields(1).AsString());
  }
  ComboEmpresa->SetItems(textos);
  // The first company is preselected, so confirming without touching the box takes that one; the
  // question in B_ConfirmarClick names it. With no company to offer the index is -1 and
  // EmpresaDestino gives 0.
  ComboEmpresa->SetItemIndex(textos.empty() ? -1 : 0);
}

void TF_DigitacaoPedidoMover::CarregaDadosPedido() {
  db::DataSet& p = Lista(this)->MainTable;
  auto texto = [&](const char* campo) { return p.FieldByName(campo).AsString(); };
  const db::Value empresa = p.FieldByName("CODIGO_EMPRESA").Value();
  // The list's row supplies the company's code, and its name is looked up in the company table.
  txtEmpresa->SetCaption(texto("CODIGO_EMPRESA") + " - " +
                         BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", empresa).AsString());
  txtPedido->SetCaption(texto("NUMERO_PEDIDO"));
  txtAgente->SetCaption(texto("CODIGO_ENTIDADE_REPRESENTANTE") + " - " + texto("NOME_FANTASIA_REPRESENTANTE"));
  txtCliente->SetCaption(texto("CODIGO_ENTIDADE_CLIENTE") + " - " + texto("NOME_FANTASIA_CLIENTE"));
  txtCategoria->SetCaption(texto("SEQUENCIAL_CATEGORIA_PEDIDO") + " - " + texto("DESCRICAO_CATEGORIA"));
  // DisplayText takes the total as the list formats it, not the raw number.
  txtTotalPedido->SetCaption(p.FieldByName("VALOR_TOTAL_GRID").DisplayText());
}

int64_t TF_DigitacaoPedidoMover::EmpresaDestino() const {
  // The index leads to the key loaded beside the text; -1 or an index past the keys gives 0, which
  // the confirmation refuses.
  const int i = ComboEmpresa->ItemIndex();
  return i >= 0 && i < static_cast<int>(chavesEmpresa.size()) ? chavesEmpresa[static_cast<size_t>(i)] : 0;
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick(ui::Component*) {
  // This is a reference to the list's live row, not a copy. The list must stay on the same order
  // while the dialog is open, or another order than the one displayed would be moved.
  db::DataSet& p = Lista(this)->MainTable;
  const int64_t destino = EmpresaDestino();
  if (destino == 0) {
    // No other company the user may work in, or none chosen.
    ui::MessageDlg("Informe a Empresa Destino!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // Any answer but Yes returns with nothing changed and leaves the dialog open for another choice.
  if (ui::MessageDlg("O Pedido " + p.FieldByName("NUMERO_PEDIDO").AsString() + " será cancelado na Empresa " +
                         p.FieldByName("CODIGO_EMPRESA").AsString() + " e será movido para a Empresa " +
                         std::to_string(destino) + ". Confirma a operação?",
                     ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  db::Database& base = DataModule_Library->Database1;
  db::Query q(&base);
  q.SQL().SetText(
      " BEGIN \n"
      "   TALVO_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO); \n"
      "   COMMIT;  \n"
      " END;       ");
  q.ParamByName("SEQUENCIAL_PEDIDO_ORIGEM").SetValue(p.FieldByName("SEQUENCIAL_PEDIDO").Value());
  q.ParamByName("CODIGO_EMPRESA_DESTINO").SetAsFloat(static_cast<double>(destino));
  // Same pattern as in the cancellation: join an open transaction or run an own one, and roll back
  // before passing a failure on.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    q.ExecSQL();
    if (propria && base.InTransaction()) base.Commit();
  } catch (...) {
    if (base.InTransaction()) base.Rollback();
    throw;
  }
  // The dialog closes; the list reopens on the order.
  SetModalResult(ui::mrOk);
}

// --- stock ------------------------------------------------------------------------------------

namespace {

// Template of both stock queries. %GRUPO% takes the heading column and %JUNCAO% the join, which
// must supply the quantities under the alias Q. With 100 initial, 20 reallocated and 30 sold,
// ESTOQUE is 120 and DISPONIVEL 90. A product whose initial quantity is null or 0 is left out even
// if some was reallocated to it. USUARIO, DATA and the heading column serve the report; the grid
// does not show them.
const char* kEstoque =
    "SELECT /*PRG# 0263*/ USER USUARIO, V.DATA, %GRUPO%,\n"
    "       SUBSTR(LPAD(P.CODIGO_PRODUTO, 6, '0') || '-' || P.DESCRICAO, 1, 210) DESCRICAO_PRODUTO,\n"
    "       NVL(Q.QUANTIDADE_INICIAL, 0) + NVL(Q.QUANTIDADE_REALOCADA, 0) ESTOQUE,\n"
    "       NVL(Q.QUANTIDADE_VENDIDA, 0) VENDIDOS,\n"
    "       NVL(Q.QUANTIDADE_INICIAL, 0) + NVL(Q.QUANTIDADE_REALOCADA, 0) - NVL(Q.QUANTIDADE_VENDIDA, 0) DISPONIVEL\n"
    "  FROM TALVO_VEN.DISPONIBILIDADE_VENDA V\n"
    "  JOIN TALVO_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = V.ID_DISPONIBILIDADE_VENDA\n"
    "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO\n"
    "%JUNCAO%\n"
    " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRUNC(V.DATA) = TRUNC(:DATA)\n"
    "   AND NVL(Q.QUANTIDADE_INICIAL, 0) > 0\n"
    " ORDER BY P.DESCRICAO";

// Replaces the first occurrence only, which suffices as each marker stands once in the template. A
// text without the marker comes back unchanged.
std::string Troca(std::string s, const std::string& de, const std::string& para) {
  const size_t i = s.find(de);
  if (i != std::string::npos) s.replace(i, de.size(), para);
  return s;
}

}  // namespace

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(ui::Component* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoConsultaSaldo"),
      Q_ConsultaEstoqueR(&DataModule_Library->Database1),
      Q_ConsultaEstoqueE(&DataModule_Library->Database1) {
  SetCaption("Consulta Saldo Estoque");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(640, 420);
  SpeedButton1 = AddToolButton(*this, ToolBar1, "SpeedButton1", "&Imprime", "Imprimir", true);
  PlaceBefore(SpeedButton1, B_Sair);
  auto* corpo = new ui::Panel(this, "pnlSaldo", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", corpo);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"DESCRICAO_PRODUTO", "Descrição Produto", 330},
                 {"ESTOQUE", "Alocado ", 90},
                 {"VENDIDOS", "Vendidos", 90},
                 {"DISPONIVEL", "Saldo p/ Venda", 100}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("DBGrid1") + c.campo, DBGrid1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
  // The aliases REGIAO_VENDA here and EQUIPE_VENDA below are the field names MontaRelatorio puts
  // in the page header, so they must change together. The region code is padded to three digits, 7
  // giving "007 - ...".
  Q_ConsultaEstoqueR.SQL().SetText(Troca(
      Troca(kEstoque, "%GRUPO%",
            "LPAD(TO_CHAR(RV.SEQUENCIAL_REGIAO_VENDA), 3, '0') || ' - ' || RV.NOME REGIAO_VENDA"),
      "%JUNCAO%",
      "  JOIN TALVO_VEN.DISPONIBILIDADE_REGIAO Q ON Q.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
      "  JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = Q.SEQUENCIAL_REGIAO_VENDA\n"
      "   AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA"));
  // Takes the quantities per sales team instead of per region, and has its own parameter name,
  // which FormShow binds. The team code is not padded: 7 gives "7 - ...".
  Q_ConsultaEstoqueE.SQL().SetText(Troca(
      Troca(kEstoque, "%GRUPO%", "TO_CHAR(EV.CODIGO_EQUIPE_VENDA) || ' - ' || EV.DESCRICAO EQUIPE_VENDA"), "%JUNCAO%",
      "  JOIN TALVO_VEN.DISPONIBILIDADE_EQUIPE_VENDA Q ON Q.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
      "  JOIN TALVO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = Q.ID_EQUIPE_VENDA\n"
      "   AND EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"));
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoConsultaSaldo::FormShow);
  SpeedButton1->OnClick = ui::Handler(this, &TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click);
}

void TF_DigitacaoPedidoConsultaSaldo::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  TF_DigitacaoPedido* lista = Lista(this);
  const double empresa = static_cast<double>(lista->EmpresaEscolhida());
  // The parameter of the company chosen in the list decides the query. It is kept in a member
  // because printing has to follow the same choice.
  vFiltro_digitacao_pedido =
      BuscaCampo("TALVO_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", db::Value(empresa)).AsString();
  const db::TDateTime hoje = DataHoraServidor();
  // Only the start of the list's period is used, and the query compares whole days. A period from
  // the 10th to the 15th therefore shows the stock of the 10th. An empty date box is passed as 0.
  const db::TDateTime data =
      PeriodoPesquisa(lista->ComboPeriodo->ItemIndex(), hoje, lista->Data->IsEmpty() ? 0 : lista->Data->Date(),
                      lista->DataFinal->IsEmpty() ? 0 : lista->DataFinal->Date())
          .first;
  db::Query* q = nullptr;
  if (vFiltro_digitacao_pedido == "R") {
    q = &Q_ConsultaEstoqueR;
    q->Close();
    // The region comes from the list's filter. Text without a leading number binds 0 here, as it
    // does for the team below.
    q->ParamByName("REGIAO_VENDA").SetAsFloat(static_cast<double>(ComoInteiro(lista->RegVenda())));
  } else if (vFiltro_digitacao_pedido == "E") {
    q = &Q_ConsultaEstoqueE;
    q->Close();
    q->ParamByName("CODIGO_EQUIPE_VENDA").SetAsFloat(static_cast<double>(ComoInteiro(lista->EqpVenda())));
  }
  // With any other parameter value there is nothing to query, so the grid is detached and does not
  // keep showing an earlier result.
  if (!q) {
    DBGrid1->SetDataSource(nullptr);
    return;
  }
  q->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  q->ParamByName("DATA").SetAsDateTime(data);
  q->Open();
  // Thousands separators and three decimals for the quantities, set again after each opening.
  for (const char* c : {"ESTOQUE", "VENDIDOS", "DISPONIVEL"}) q->FieldByName(c).DisplayFormat = ",0.000";
  DS_Consulta.SetDataSet(q);
  DBGrid1->SetDataSource(&DS_Consulta);
}

// Builds the report's layout and logo but attaches no rows; the caller has to add the table
// "saldo", the name the layout gives under "dados". Returns null when the parameter is neither "R"
// nor "E".
std::unique_ptr<report::Relatorio> TF_DigitacaoPedidoConsultaSaldo::MontaRelatorio() {
  const bool regiao = vFiltro_digitacao_pedido == "R";
  if (!regiao && vFiltro_digitacao_pedido != "E") return nullptr;
  const std::string grupo = regiao ? "REGIAO_VENDA" : "EQUIPE_VENDA";
  const std::string rotulo = regiao ? "Região de Venda:" : "Equipe de Venda:";
  // Header, column captions, alternating detail lines, footer.
  const std::string json = R"({"titulo": "Saldo Estoque", "dados": "saldo",
    "bandas": {
      "cabecalhoPagina": {"altura": 24, "elementos": [
        {"tipo": "imagem", "imagem": "logotipo", "x": 0, "y": 0, "largura": 30, "altura": 14},
        {"tipo": "texto", "texto": "Saldo Estoque", "x": 0, "y": 0, "largura": 190, "altura": 7, "alinhamento": "centro",
         "fonte": {"familia": "DejaVu Sans", "tamanho": 12, "negrito": true}},
        {"tipo": "texto", "texto": ")" + rotulo + R"(", "x": 40, "y": 10, "largura": 30, "altura": 5},
        {"tipo": "campo", "campo": ")" + grupo + R"(", "x": 72, "y": 10, "largura": 90, "altura": 5},
        {"tipo": "texto", "texto": "Data:", "x": 40, "y": 16, "largura": 30, "altura": 5},
        {"tipo": "campo", "campo": "DATA", "formato": "dd/mm/yyyy", "x": 72, "y": 16, "largura": 40, "altura": 5}]},
      "cabecalhoColunas": {"altura": 7, "elementos": [
        {"tipo": "texto", "texto": "Produto", "x": 0, "y": 1, "largura": 100, "altura": 5, "fonte": {"negrito": true}},
        {"tipo": "texto", "texto": "Alocado", "x": 100, "y": 1, "largura": 28, "altura": 5, "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "texto": "Vendido", "x": 130, "y": 1, "largura": 28, "altura": 5, "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "texto": "Saldo para Venda", "x": 158, "y": 1, "largura": 32, "altura": 5, "alinhamento": "direita", "fonte": {"negrito": true}}]},
      "detalhe": {"altura": 5, "elementos": [
        {"tipo": "retangulo", "x": 0, "y": 0, "largura": 190, "altura": 5, "espessura": 0,
         "preenchimentos": ["#DBDBDB", "#FFFFFF"]},
        {"tipo": "campo", "campo": "DESCRICAO_PRODUTO", "x": 0, "y": 0, "largura": 100, "altura": 5},
        {"tipo": "campo", "campo": "ESTOQUE", "formato": "#,##0.000", "x": 100, "y": 0, "largura": 28, "altura": 5, "alinhamento": "direita"},
        {"tipo": "campo", "campo": "VENDIDOS", "formato": "#,##0.000", "x": 130, "y": 0, "largura": 28, "altura": 5, "alinhamento": "direita"},
        {"tipo": "campo", "campo": "DISPONIVEL", "formato": "#,##0.000", "x": 158, "y": 0, "largura": 32, "altura": 5, "alinhamento": "direita"}]},
      "rodapePagina": {"altura": 6, "elementos": [
        {"tipo": "texto", "texto": "Emissão: [Data] [Hora]", "x": 0, "y": 1, "largura": 60, "altura": 5},
        {"tipo": "texto", "texto": "Usuário: [USUARIO]", "x": 62, "y": 1, "largura": 70, "altura": 5},
        {"tipo": "texto", "texto": "Pag.: [Pagina]", "x": 150, "y": 1, "largura": 40, "altura": 5, "alinhamento": "direita"}]}
    }})";
  auto r = std::make_unique<report::Relatorio>(report::Modelo::DeJson(json));
  // The logo is optional; without one the image named in the header simply gets no data here.
  if (auto logo = LogotipoEmpresa()) r->dados.Imagem("logotipo", *logo);
  return r;
}

void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(ui::Component*) {
  // Repeats the choice made in FormShow, which must have run to set the parameter and open the
  // query. With q set, MontaRelatorio cannot return null, as it tests the same two values.
  db::Query* q = vFiltro_digitacao_pedido == "R"   ? &Q_ConsultaEstoqueR
                 : vFiltro_digitacao_pedido == "E" ? &Q_ConsultaEstoqueE
                                                   : nullptr;
  if (!q) return;
  std::unique_ptr<report::Relatorio> r = MontaRelatorio();
  // The source is a local wrapped around the grid's own query, so the report has to be shown
  // before this method ends.
  report::FonteDataSet fonte(*q);
  r->dados.Tabela("saldo", fonte);
  r->Visualiza();
}
