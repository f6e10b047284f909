// The order detail's side of the item entry: opening the item detail for a new
// or an existing item, the checks and derived values of an item row before it
// is posted (with the price rules), and what follows its post (the write, the
// weight, the credit, the stock-cut notice, the network distribution row).
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/PrecoTabelaItem.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheSql.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

using pedido::Escalar;
using pedido::Habilita;
using pedido::Numero;
using pedido::Texto;

// --- the price list ----------------------------------------------------------------------------------

namespace {

// The argument names in the order in which callers pass their values. ParametrosPpl pairs them by
// position and SqlChamadaPpl names them in its text, so an argument added or moved has to change
// in all three places and in each list of values.
const char* const kArgumentosPpl[] = {"SEQ_TABELA_PRECO", "SEQ_PRODUTO",     "CODIGO_EMPRESA",     "CODIGO_CLIENTE",
                                      "SEQ_CONDICAO_PAGAMENTO", "DATA",      "SEQUENCIAL_LINHA",   "SEQUENCIAL_REGIAO_VENDA",
                                      "CODIGO_REPRESENTANTE",   "SEQ_ESPECIE_COBRANCA", "ID_SECAO_COMERCIAL", "PESO",
                                      "QUANTIDADE_PREVISTA",    "SEQUENCIAL_ITEM_PEDIDO", "ID_CAMPANHA_FIFO"};

// Turns a plain list of values into named parameters. A list that is too short is filled up with
// nulls, so a missing argument does not show as an error. Only DATA carries the date mark.
db::Params ParametrosPpl(const std::vector<db::Value>& a) {
  db::Params params;
  for (size_t i = 0; i < std::size(kArgumentosPpl); ++i)
    params.push_back({kArgumentosPpl[i], i < a.size() ? a[i] : db::Value(), std::string(kArgumentosPpl[i]) == "DATA"});
  return params;
}

// Tells the price list's own columns from extra ones selected beside them. The names must be the
// same as in the chain of PrecoDaLinha: one missing here ends up among the extra answers and its
// price is not set.
bool ColunaDoPreco(const std::string& nome) {
  static const char* const kColunas[] = {"VENDA_LIBERADA",  "PRECO_FIFO",        "PRECO_TABELA",
                                         "PRECO_MINIMO_TABELA", "PRECO_MINIMO",  "PRECO_LIBERADO",
                                         "PRECO_ACORDO",    "PRECO_PROMOCAO",    "PRECO_MAXIMO",
                                         "PESO_MINIMO_NEGOCIADO", "TABELA_PRECO_BASE", "SEQUENCIAL_PRODUTO_BASE",
                                         "NUMERO_TABELA_BASE", "PRECO_BASE"};
  for (const char* c : kColunas)
    if (nome == c) return true;
  return false;
}

// The price list's row from column first on of a stepped statement over
// PPL_TABELA_PRECO; the row's other columns (upper-case names) go to outras
// when it is given.
TPrecoTabelaItem PrecoDaLinha(db::Statement& st, int first, std::map<std::string, db::Value>* outras) {
  // The caller must have stepped the statement onto a row, because achou is set to true without a
  // check.
  TPrecoTabelaItem p;
  p.achou = true;
  for (int i = first; i < st.ColumnCount(); ++i) {
    std::string nome = st.ColumnName(i);
    // Names are compared in upper case. The cast to unsigned char is needed, since toupper has no
    // defined result for negative values.
    for (char& c : nome) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const db::Value v = st.Column(i);
    // Extra columns are kept as they came, including nulls and texts, and skip the number
    // conversion below. Without outras they go through the chain and match nothing.
    if (outras && !ColunaDoPreco(nome)) {
      (*outras)[nome] = v;
      continue;
    }
    const double n = Numero(v);
    // All columns become numbers except SEQUENCIAL_PRODUTO_BASE, where only its being null
    // matters: it means the product is not in the base table.
    if (nome == "VENDA_LIBERADA") p.VENDA_LIBERADA = n;
    else if (nome == "PRECO_FIFO") p.PRECO_FIFO = n;
    else if (nome == "PRECO_TABELA") p.PRECO_TABELA = n;
    else if (nome == "PRECO_MINIMO_TABELA") p.PRECO_MINIMO_TABELA = n;
    else if (nome == "PRECO_MINIMO") p.PRECO_MINIMO = n;
    else if (nome == "PRECO_LIBERADO") p.PRECO_LIBERADO = n;
    else if (nome == "PRECO_ACORDO") p.PRECO_ACORDO = n;
    else if (nome == "PRECO_PROMOCAO") p.PRECO_PROMOCAO = n;
    else if (nome == "PRECO_MAXIMO") p.PRECO_MAXIMO = n;
    else if (nome == "PESO_MINIMO_NEGOCIADO") p.PESO_MINIMO_NEGOCIADO = n;
    else if (nome == "TABELA_PRECO_BASE") p.TABELA_PRECO_BASE = n;
    else if (nome == "SEQUENCIAL_PRODUTO_BASE") p.produtoForaDaBase = v.IsNull();
    else if (nome == "NUMERO_TABELA_BASE") p.NUMERO_TABELA_BASE = n;
    else if (nome == "PRECO_BASE") p.PRECO_BASE = n;
  }
  return p;
}

// Runs a price statement and reads its first row. Without a row it returns a default
// TPrecoTabelaItem that PrecoDaLinha has not filled, which callers tell apart by achou.
TPrecoTabelaItem LePrecoTabelaItem(const std::string& sql, const db::Params& params,
                                   std::map<std::string, db::Value>* outras = nullptr) {
  db::Statement st = DataModule_Library->Database1.Session().Prepare(sql);
  st.BindAll(params);
  if (!st.Step()) return TPrecoTabelaItem{};
  return PrecoDaLinha(st, 0, outras);
}

// Compares the names, values and date marks pair by pair, so the same parameters in another order
// count as different. Both lists compared here come from MontaConsultaPrecoItem, which builds them
// in one fixed order.
bool MesmosParametros(const db::Params& a, const db::Params& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || !(a[i].value == b[i].value) || a[i].date != b[i].date) return false;
  return true;
}

// The function's fifteen arguments, the planned quantity as given (the item
// save puts the quantity factor's own call there).
std::string SqlChamadaPpl(const std::string& quantidadePrevista) {
  // The planned quantity is pasted in as SQL text. Pass a parameter name or a fixed expression, as
  // the two callers' sources do, and not a typed value.
  return "TABLE(TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO,\n"
         "  :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,\n"
         "  :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, " +
         quantidadePrevista +
         ",\n"
         "  :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)) PPL";
}

// The extra columns are appended right behind PPL.*, so that text must bring its own leading comma
// or be empty.
std::string SqlPplTabelaPreco(const std::string& quantidadePrevista, const std::string& outrasColunas) {
  return "SELECT /*PRG#270*/ PPL.*" + outrasColunas + " FROM " + SqlChamadaPpl(quantidadePrevista);
}

}  // namespace

// Prices one item outside the save: the values come in the order of kArgumentosPpl, the planned
// quantity is an ordinary parameter and no extra columns are asked for.
TPrecoTabelaItem AbrePrecoTabelaItem(const std::vector<db::Value>& a) {
  return LePrecoTabelaItem(SqlPplTabelaPreco(":QUANTIDADE_PREVISTA", ""), ParametrosPpl(a));
}

// Takes a sales parameter from the list's loaded row when the column is there and asks the
// database otherwise. The company is used only by that second way, where MAX gives one row even if
// the company has no parameters. The column name is pasted into the statement, so it must be a
// fixed name from the code.
double ParametroVendaItem(TF_DigitacaoPedido* lista, const db::Value& empresa, const char* coluna) {
  if (lista && lista->Q_Parametros.Active() && !lista->Q_Parametros.IsEmpty())
    if (db::Field* f = lista->Q_Parametros.FindField(coluna)) return Numero(f->Value());
  return Numero(Escalar(std::string("SELECT MAX(") + coluna + ") FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                        {{"E", empresa}}));
}

// --- the configuration of one item step ----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::LeConfiguracaoDoPasso(std::initializer_list<const char*> colunas) {
  // Reads the configuration row once and keeps it under the order's key, so the several
  // ConfiguracaoItem calls of an item save cost one query.
  const db::Value pedido = Campo("SEQUENCIAL_PEDIDO");
  // An order that has no key yet cannot be recognised again, so its configuration is read anew for
  // each step.
  if (!pedido.IsNull() && !configuracaoDoPasso_.empty() && configuracaoDoPedido_ == pedido) return;
  configuracaoDoPasso_.clear();
  // The key is cleared before reading and set only after the row has been stored, so a failed read
  // is not taken for this order's configuration next time.
  configuracaoDoPedido_ = db::Value();
  try {
    // All columns are taken, not just those in the argument. The argument serves the empty table
    // only: its names are stored as nulls, so that asking for them does not start a query for
    // each.
    db::Statement st = DataModule_Library->Database1.Session().Prepare("SELECT * FROM TALVO.CONFIG_TALVO");
    if (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) {
        std::string nome = st.ColumnName(i);
        for (char& c : nome) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Stored in upper case; ConfiguracaoItem looks the name up as given, so callers have to
        // ask in upper case to find it here.
        configuracaoDoPasso_[nome] = st.Column(i);
      }
    } else {
      for (const char* c : colunas) configuracaoDoPasso_[c] = db::Value();
    }
    configuracaoDoPedido_ = pedido;
  } catch (const std::exception&) {
    // Each column is then read alone, with its own failure where it is asked.
    configuracaoDoPasso_.clear();
  }
}

// The order's configuration outlives the step: the next step of the same
// order reads none of it again.
void TF_DigitacaoPedidoDetalhe::EncerraConfiguracaoDoPasso() {
  // Only a configuration without an order key is dropped, as there would be nothing to match it
  // against later.
  if (configuracaoDoPedido_.IsNull()) configuracaoDoPasso_.clear();
}

// A column that was not read with the row, for instance after a failed read, is asked for on its
// own.
db::Value TF_DigitacaoPedidoDetalhe::ConfiguracaoItem(const char* coluna) {
  auto i = configuracaoDoPasso_.find(coluna);
  return i != configuracaoDoPasso_.end() ? i->second : LeConfiguracao(coluna);
}

// --- opening the item detail -------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbreDetalheItem(bool novo) {
  // With no item to change there is nothing to open; the flag is set and the item screen is not
  // created.
  if (!novo && (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty())) {
    realiza_consulta = 1;
    return;
  }
  if (novo) {
    // A mix order needs its planned quantity before its first item.
    if (lista_ && lista_->vExibirQtdeNegociadaMixProduto) {
      const std::string prevista = pedido::Apara(edtQuantidadePrevista ? edtQuantidadePrevista->Text() : "");
      if (prevista.empty() || prevista == "0") {
        ui::MessageDlg("Por favor Informe a Quantidade Prevista, não pode ser 0", ui::mtInformation, ui::mbOK);
        ui::Abort();
      }
    }
    Visualiza_Descontos();
  }
  ui::SpeedButton* botao = novo ? B_Adiciona : B_Altera;
  // The click handler is taken off the button while the item screen is open, so a second click
  // cannot open another one. Volta puts it back on every way out, including errors.
  auto handler = std::exchange(botao->OnClick, nullptr);
  // Ends the step in a fixed order: handler back, item screen released, then the rows read again.
  // It is declared before the screen is created, so an error in any later line also passes through
  // it.
  struct Volta {
    TF_DigitacaoPedidoDetalhe& f;
    ui::SpeedButton* b;
    ui::NotifyEvent h;
    bool reaberto = false;
    ~Volta() {
      b->OnClick = std::move(h);
      if (F_DigitacaoPedidoDetalheProduto) ui::Free(F_DigitacaoPedidoDetalheProduto);
      // The pointer is shared with the posting handlers, which take null to mean that no item
      // screen is open, so it must not keep pointing at a released form.
      F_DigitacaoPedidoDetalheProduto = nullptr;
      // Set once the normal path of a new item has taken over the reading of the rows, which keeps
      // them from being read twice.
      if (reaberto) return;
      f.ReabreItensAvisando();
    }
  } volta{*this, botao, std::move(handler)};
  F_DigitacaoPedidoDetalheProduto = ui::Form::Create<TF_DigitacaoPedidoDetalheProduto>(this, this);
  // The header is stored first, what was typed in it kept, and goes back to editing.
  if (Editando()) {
    Grava();
    Altera();
  }
  // Stays true while an existing item is changed. Q_Item_PedidoAfterPost uses it to add the item's
  // earlier quantity to the available stock.
  modifica_item = !novo;
  // A new item starts from the stored rows: changes left pending in the item
  // query are dropped, so the item screen's save writes only its own row.
  if (novo && Q_Item_Pedido.Active() && Q_Item_Pedido.UpdatesPending()) Q_Item_Pedido.CancelUpdates();
  // The item screen works directly on Q_Item_Pedido, so its save passes through the before-post
  // and after-post handlers further down.
  if (novo) F_DigitacaoPedidoDetalheProduto->NovoRegistro(Q_Item_Pedido);
  else F_DigitacaoPedidoDetalheProduto->AlteraRegistro(Q_Item_Pedido);
  modifica_item = false;
  // After a change of an existing item, Volta releases the screen and reads the rows again. Only a
  // new item can alter whether the order has items, which the rest of the method deals with.
  if (!novo) return;
  if (F_DigitacaoPedidoDetalheProduto) ui::Free(F_DigitacaoPedidoDetalheProduto);
  F_DigitacaoPedidoDetalheProduto = nullptr;
  // Set before the rows are read, so an error in ReabreItens does not make Volta try the same read
  // again.
  volta.reaberto = true;
  ReabreItens();
  // Priced items hold the order's client and agent: they change only while the order has no saved item.
  const bool semItens = !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty();
  // The rows have just been read, so emptiness here means that nothing is stored, for example when
  // the user gave up the first item.
  Habilita(DBEdit1, semItens);
  Habilita(DBEdit4, semItens);
  B_Cliente->SetEnabled(semItens);
  // Even on an empty order the agent stays fixed for a user with filter "E" who types as an agent,
  // unless that agent's type is "S" or "G".
  b_representante->SetEnabled(semItens && !(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando &&
                                            vTipoRepresentante != "S" && vTipoRepresentante != "G"));
  if (!semItens) realiza_consulta = 0;
}

// --- the price rules of an item save ---------------------------------------------------------------

namespace {

// "%.4F" in the system's notation.
std::string Quatro(double v) { return db::FormatFloat("0.0000", v); }

}  // namespace

// Steps 1 and 2 of the price rules: the price list's statement of this item
// (the quantity factor's call in it where the quantity changed) and its values.
TF_DigitacaoPedidoDetalhe::ConsultaPrecoItem TF_DigitacaoPedidoDetalhe::MontaConsultaPrecoItem(
    TF_DigitacaoPedidoDetalheProduto* tela) {
  // Builds the price statement's changing parts and its parameters without running it. Step 8 and
  // RegrasPrecoItem both call it and compare the results, so it must give the same output for the
  // same row and header and must not write to either.
  db::Query& it = Q_Item_Pedido;
  ConsultaPrecoItem c;
  const bool inserindo = it.State() == db::DataSetState::Insert;
  // A new item has no earlier quantity to compare with, so it always counts as changed.
  const bool quantidadeMudou = inserindo || Numero(it.FieldByName("QUANTIDADE").Value()) !=
                                                Numero(it.FieldByName("QUANTIDADE").OldValue());
  // The item's own table is used when it has a key above zero; otherwise the order's table
  // applies.
  c.tabela = Numero(it.FieldByName("SEQUENCIAL_TABELA_PRECO").Value()) > 0 ? it.FieldByName("SEQUENCIAL_TABELA_PRECO").Value()
                                                                          : Campo("SEQUENCIAL_TABELA_PRECO");
  // 1. The quantity factor: where the quantity changed, the price list's
  // statement below asks the factor's function for it (one statement for both).
  double fator = 0;
  // True when the factor is worked out by the database inside the price statement; the fator
  // variable then stays 0 and is not the quantity used.
  bool fatorDaFuncao = false;
  db::Params& params = c.params;
  if (lista_ && lista_->vExibirQtdeNegociadaMixProduto) {
    // A mix order is priced by the larger of the two: 300 in an order planned at 1000 is priced
    // for 1000, and 1200 for 1200.
    const double q = Numero(it.FieldByName("QUANTIDADE").Value()), prevista = Numero(Campo("QUANTIDADE_PREVISTA"));
    fator = q > prevista ? q : prevista;
  } else if (quantidadeMudou) {
    double unidades = Numero(it.FieldByName("QUANTIDADE").Value());
    const std::string tipo = Texto(it.FieldByName("TIPO_UNIDADE_MEDIDA").Value());
    // For an item sold by weight the quantity is kilos, while the factor's function wants units,
    // which the item screen shows in its average label.
    if ((tipo == "KG" || tipo == "P") && tela) {
      const std::string media = tela->lbMedia->Caption();
      // The average label, without its thousands separators since step 2 ("1500", "12.5"); no number: the error dialog.
      unidades = db::StrToFloat(media);
    }
    fatorDaFuncao = true;
    // These three parameters exist only when the statement calls the factor's function, which is
    // the one place that names them.
    params = {{"FATOR_TABELA", c.tabela},
              {"FATOR_PRODUTO", it.FieldByName("SEQUENCIAL_PRODUTO").Value()},
              {"FATOR_QUANTIDADE", db::Value(unidades)}};
  } else {
    // With the quantity unchanged the stored factor is still right and is passed as it is.
    fator = Numero(it.FieldByName("QUANTIDADE_ITEM_FATOR").Value());
  }
  // 2. The price list, with what the later rules ask of the same product and
  // order: the company's below-table parameter when the list has none, the
  // agent's commission composition, the product's rows in the table the
  // save's table check looks at.
  const db::Value empresa = lista_ && lista_->Q_Empresa.Active() && !lista_->Q_Empresa.IsEmpty()
                                ? lista_->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value()
                                : Campo("CODIGO_EMPRESA");
  // When the list already holds the parameter it is read from there later, and the statement is
  // spared one subquery.
  c.abaixoNaLista = lista_ && lista_->Q_Parametros.Active() && !lista_->Q_Parametros.IsEmpty() &&
                    lista_->Q_Parametros.FindField("ITEM_PEDIDO_ABAIXO_TABELA");
  // Falls back to the order's table only on null, unlike c.tabela above, which also does so for
  // zero. This is the rule of step 14, so the count made here can answer that step.
  c.tabelaDaVerificacao = it.FieldByName("SEQUENCIAL_TABELA_PRECO").IsNull() ? Campo("SEQUENCIAL_TABELA_PRECO")
                                                                             : it.FieldByName("SEQUENCIAL_TABELA_PRECO").Value();
  std::string& outras = c.outras;
  // The extra column and its parameter are added under the same condition, so the text and the
  // list stay in step.
  if (!c.abaixoNaLista) {
    outras += ",\n  (SELECT MAX(ITEM_PEDIDO_ABAIXO_TABELA) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA_PARAMETRO)"
              " ITEM_PEDIDO_ABAIXO_TABELA";
    params.push_back({"EMPRESA_PARAMETRO", Campo("CODIGO_EMPRESA")});
  }
  outras +=
      ",\n  (select t.composicao from talvo_fin.tipo_comissao t, talvo_fin.representante r\n"
      "    where t.id_tipo_comissao = r.id_tipo_comissao and r.codigo_representante = :REPRESENTANTE_COMISSAO)"
      " COMPOSICAO_COMISSAO,\n"
      "  (select count(*) from talvo_ven.item_preco where sequencial_produto = :PRODUTO_TABELA"
      " and sequencial_tabela_preco = :TABELA_VERIFICACAO) PRODUTO_NA_TABELA";
  params.push_back({"REPRESENTANTE_COMISSAO", Campo("CODIGO_REPRESENTANTE")});
  params.push_back({"PRODUTO_TABELA", it.FieldByName("SEQUENCIAL_PRODUTO").Value()});
  params.push_back({"TABELA_VERIFICACAO", c.tabelaDaVerificacao});
  // The values stand in the order of kArgumentosPpl: weight 0, then the factor as planned
  // quantity, then the item and its campaign. ParametrosPpl does not notice two values that change
  // places.
  const db::Params ppl = ParametrosPpl(
      {c.tabela, it.FieldByName("SEQUENCIAL_PRODUTO").Value(), empresa, Campo("CODIGO_CLIENTE"),
       Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), Campo("DATA_EMISSAO"), db::Value(sequencial_linha),
       Campo("SEQUENCIAL_REGIAO_VENDA"), Campo("CODIGO_REPRESENTANTE"), Campo("ID_ESPECIE_COBRANCA"),
       Campo("ID_SECAO_COMERCIAL"), db::Value(0.0), db::Value(fator), it.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value(),
       it.FieldByName("ID_CAMPANHA_FIFO").Value()});
  // The price arguments go in front of the extra ones. The fixed order matters to
  // MesmosParametros, which compares position by position.
  params.insert(params.begin(), ppl.begin(), ppl.end());
  // Either the function call with its own three parameters or the plain parameter: this text takes
  // the place of the planned quantity in the price call, and is also compared when a row already
  // read is considered for reuse.
  c.quantidadePrevista = fatorDaFuncao ? "TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(:FATOR_TABELA, :FATOR_PRODUTO, "
                                         ":FATOR_QUANTIDADE)"
                                       : ":QUANTIDADE_PREVISTA";
  return c;
}

// Checks the typed unit price against the price list and stores the table and minimum prices in
// the item row. It also leaves fifoItem_ for PrecoFinalItem and produtoNaTabela_ for step 14, so
// it has to run before both. A broken rule ends the save by ui::Abort.
void TF_DigitacaoPedidoDetalhe::RegrasPrecoItem(TF_DigitacaoPedidoDetalheProduto* tela) {
  db::Query& it = Q_Item_Pedido;
  auto refoca = [tela] {
    if (tela && tela->isVisible()) tela->FocaEditAposMensagem();
  };
  auto focaPreco = [tela] {
    if (tela && tela->isVisible() && tela->DBEdit3->CanFocus()) tela->DBEdit3->SetFocus();
  };
  // Does not come back to its caller: the abort ends the post. The code after each call counts on
  // that.
  auto para = [](const std::string& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    ui::Abort();
  };
  // Built anew, because step 10 may have put another product key in the row since step 8 built its
  // version.
  const ConsultaPrecoItem consulta = MontaConsultaPrecoItem(tela);
  const db::Value& tabela = consulta.tabela;
  const bool abaixoNaLista = consulta.abaixoNaLista;
  const db::Value& tabelaDaVerificacao = consulta.tabelaDaVerificacao;
  std::map<std::string, db::Value> respostas;
  // Cleared before the read, so that step 14 cannot take the count of an earlier item.
  produtoNaTabela_.reset();
  // The product's statement of step 8 read the same price row when it had the same values.
  TPrecoTabelaItem p;
  // The row that came with the product is taken only if the statement's parts and all its values
  // are the same. If step 10 stored another product key, SEQ_PRODUTO differs and the price list is
  // asked again.
  if (precoLido_ && precoLido_->consulta.quantidadePrevista == consulta.quantidadePrevista &&
      precoLido_->consulta.outras == consulta.outras && MesmosParametros(precoLido_->consulta.params, consulta.params)) {
    p = precoLido_->preco;
    respostas = precoLido_->respostas;
  } else {
    p = LePrecoTabelaItem(SqlPplTabelaPreco(consulta.quantidadePrevista, consulta.outras), consulta.params, &respostas);
  }
  // A row read in advance serves one save only; prices may have changed by the next.
  precoLido_.reset();
  if (p.achou)
    produtoNaTabela_ = ProdutoNaTabela{it.FieldByName("SEQUENCIAL_PRODUTO").Value(), tabelaDaVerificacao,
                                       Numero(respostas["PRODUTO_NA_TABELA"])};
  // 3. Released for sale.
  if (p.VENDA_LIBERADA != 1) {
    // The focus goes back to the entry field before the message appears, as in the other refusals
    // of this method that use refoca.
    refoca();
    para("Este produto não está liberado na tabela de preço ! ");
  }
  // An item in a FIFO campaign skips the ordinary price floors of step 5. Its floor is the
  // campaign price of step 4, but the maximum price still applies to it.
  const bool campanha = Numero(it.FieldByName("ID_CAMPANHA_FIFO").Value()) != 0;
  const double unitario = Numero(it.FieldByName("VALOR_UNITARIO").Value());
  // 4. The FIFO floor.
  fifoItem_ = 0;
  // The floor exists only with a product code and a campaign on the item; otherwise fifoItem_
  // stays 0, which both this check and PrecoFinalItem read as no floor.
  if (Numero(it.FieldByName("CODIGO_PRODUTO").Value()) > 0 && Numero(it.FieldByName("ID_CAMPANHA_FIFO").Value()) > 0)
    fifoItem_ = p.PRECO_FIFO;
  // Compared at four decimal places, the precision shown in the message, so a difference further
  // down does not refuse the price.
  if (fifoItem_ > 0 && ArredondaCasas(4, unitario) < ArredondaCasas(4, fifoItem_)) {
    ui::MessageDlg("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ " + Quatro(fifoItem_) +
                       " ) !",
                   ui::mtWarning, ui::mbOK);
    // Quantity and price are both emptied, so the user has to enter the item again and cannot just
    // confirm the refused price.
    it.FieldByName("QUANTIDADE").Clear();
    it.FieldByName("VALOR_UNITARIO").Clear();
    refoca();
    ui::Abort();
  }
  // The price cut to four places, as PrecoFinalItem will store it. A typed 12.34567 is 12.3456
  // here, while plain rounding makes it 12.3457; a floor of 12.3457 therefore refuses it when
  // compared with corte and lets it pass when compared with the rounded price.
  const double corte = ArredondaCasas(4, TruncaCasas(4, unitario));
  auto piso = [&](double valor) {
    focaPreco();
    para("Valor unitário não pode ser menor que " + Quatro(valor) + " !");
  };
  const double liberado = ArredondaCasas(4, p.PRECO_LIBERADO);
  // 5. The price mode.
  const bool abaixoTabela = abaixoNaLista ? ParametroVendaItem(lista_, Campo("CODIGO_EMPRESA"), "ITEM_PEDIDO_ABAIXO_TABELA") != 0
                                          : Numero(respostas["ITEM_PEDIDO_ABAIXO_TABELA"]) != 0;
  // Where the company allows prices below the table, no floor or maximum of this step is tested;
  // only the table price is recorded beside the item.
  if (abaixoTabela) {
    it.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(p.PRECO_MINIMO_TABELA);
  } else if (Numero(Campo("CONDICAO_DESCONTO_ACRESCER")) == 1) {
    // Without a released price the agreed price is the floor. A released price takes its place,
    // even if it is lower, and brings the minimum weight it was granted for.
    if (p.PRECO_LIBERADO <= 0) {
      if (ArredondaCasas(4, p.PRECO_ACORDO) > corte && !campanha) piso(ArredondaCasas(4, p.PRECO_ACORDO));
    } else {
      it.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(p.PESO_MINIMO_NEGOCIADO);
      if (liberado > corte && !campanha) piso(liberado);
    }
    // The maximum is tested after the floors and gets the released price as well, so that the
    // release can be weighed in there.
    ValidaPrecoMaximo(ArredondaCasas(4, p.PRECO_MAXIMO), liberado, ArredondaCasas(4, unitario));
  } else if (ValidaTabelaPreco()) {
    // A table built on a base table has its own set of rules; one without a base is held only to
    // its minimum price.
    if (p.TABELA_PRECO_BASE != 0) {
      // Without the product in the base table there is no base price to compare with, so the save
      // stops and the focus goes to the product code.
      if (p.produtoForaDaBase) {
        if (tela && tela->isVisible() && tela->Codigo_Produto->CanFocus()) tela->Codigo_Produto->SetFocus();
        para("O Produto " + Texto(it.FieldByName("CODIGO_PRODUTO").Value()) + " não está informado na Tabela Base " +
             db::FormatFloat("0", p.NUMERO_TABELA_BASE) + " .Verifique!");
      }
      // A price at or above the base price passes without looking at the other floors. With a base
      // of 10.00 a typed 10.50 is accepted even if the table price is 11.00; only 9.99 or less
      // goes on to the tests inside.
      if (ArredondaCasas(4, p.PRECO_BASE) > corte) {
        if (p.PRECO_LIBERADO <= 0) {
          // A promotion is compared with the rounded price and the table price with the cut one,
          // so the two tests can differ in the fourth decimal place.
          if (p.PRECO_PROMOCAO > 0 && ArredondaCasas(4, p.PRECO_PROMOCAO) > ArredondaCasas(4, unitario) && !campanha)
            piso(ArredondaCasas(4, p.PRECO_PROMOCAO));
          if (ArredondaCasas(4, p.PRECO_TABELA) > corte && !campanha) piso(ArredondaCasas(4, p.PRECO_TABELA));
        } else {
          it.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(p.PESO_MINIMO_NEGOCIADO);
          // Both sides are cut to four places here: a released 9.87659 counts as 9.8765, and a
          // typed 9.8765 is accepted.
          if (TruncaCasas(4, p.PRECO_LIBERADO) > TruncaCasas(4, unitario) && !campanha)
            piso(TruncaCasas(4, p.PRECO_LIBERADO));
        }
      }
      // Stored once the floors have passed, so a refused price leaves these three fields
      // untouched, apart from the weight that a release has already set above.
      it.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(p.PESO_MINIMO_NEGOCIADO);
      it.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(p.PRECO_MINIMO_TABELA);
      it.FieldByName("VALOR_UNITARIO_MINIMO").SetAsFloat(p.PRECO_MINIMO);
    } else {
      // The minimum price is the only floor without a base table, and a campaign item is free of
      // it.
      if (ArredondaCasas(4, p.PRECO_MINIMO) > ArredondaCasas(4, unitario) && !campanha)
        piso(ArredondaCasas(4, p.PRECO_MINIMO));
      it.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(p.PRECO_MINIMO_TABELA);
      it.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(p.PESO_MINIMO_NEGOCIADO);
      it.FieldByName("VALOR_UNITARIO_MINIMO").SetAsFloat(p.PRECO_MINIMO);
    }
    ValidaPrecoMaximo(ArredondaCasas(4, p.PRECO_MAXIMO), liberado, ArredondaCasas(4, unitario));
  }
  // 7. The table price of an agent whose commission is composed over the price ("O").
  const db::Value composicao = respostas["COMPOSICAO_COMISSAO"];
  // Must follow step 5, because it replaces the table price written there. With the configuration
  // at "T" the database's function works out the value; otherwise it is the list's minimum table
  // price.
  if (Texto(composicao) == "O") {
    if (Texto(ConfiguracaoItem("VALOR_UNITARIO_TABELA_PRECO")) == "T")
      it.FieldByName("VALOR_UNITARIO_TABELA")
          .SetValue(Escalar("SELECT /*PRG#270*/ TALVO_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO,\n"
                            "  :SEQUENCIAL_PRODUTO, :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE,\n"
                            "  :SEQUENCIAL_REGIAO_VENDA) valor_tabela FROM DUAL",
                            {{"SEQUENCIAL_TABELA_PRECO", tabela},
                             {"SEQUENCIAL_PRODUTO", it.FieldByName("SEQUENCIAL_PRODUTO").Value()},
                             {"SEQUENCIAL_LINHA", db::Value(sequencial_linha)},
                             {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                             {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE")},
                             {"SEQUENCIAL_REGIAO_VENDA", Campo("SEQUENCIAL_REGIAO_VENDA")}}));
    else
      it.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(p.PRECO_MINIMO_TABELA);
  }
}

// Fixes the unit price that will be stored. It reads fifoItem_, so it must run after
// RegrasPrecoItem of the same save.
void TF_DigitacaoPedidoDetalhe::PrecoFinalItem() {
  db::Query& it = Q_Item_Pedido;
  const double unitario = Numero(it.FieldByName("VALOR_UNITARIO").Value());
  // Step 4 compares at four places, so a price of 10.0000 passes against a campaign price of
  // 10.00001 and is raised to it here. Any other price is cut, not rounded: 12.34567 becomes
  // 12.3456.
  if (unitario < fifoItem_ && Numero(it.FieldByName("ID_CAMPANHA_FIFO").Value()) > 0)
    it.FieldByName("VALOR_UNITARIO").SetAsFloat(fifoItem_);
  else
    // The database's TRUNC(valor, 4), without the round trip.
    it.FieldByName("VALOR_UNITARIO").SetAsFloat(db::DecimalRound(unitario, 4, true));
}

// --- before an item row is posted ---------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(db::DataSet&) {
  // Checks and completes an item row before it is posted; an abort or exception from any step
  // keeps the row from being posted. The steps build on each other, so their order matters, and
  // several members set here are read by Q_Item_PedidoAfterPost.
  db::Query& it = Q_Item_Pedido;
  // Null when the row is posted without the item screen; each use below has to allow for that.
  TF_DigitacaoPedidoDetalheProduto* tela = F_DigitacaoPedidoDetalheProduto;
  const bool inserindo = it.State() == db::DataSetState::Insert;
  auto campo = [&it](const char* c) { return it.FieldByName(c).Value(); };
  auto antigo = [&it](const char* c) { return it.FieldByName(c).OldValue(); };
  auto refoca = [tela] {
    if (tela && tela->isVisible()) tela->FocaEditAposMensagem();
  };
  auto para = [](const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning) {
    ui::MessageDlg(texto, tipo, ui::mbOK);
    ui::Abort();
  };
  const std::string origem = lista_ ? lista_->origem : std::string();
  // Closes the configuration step on every exit, including the many aborts below.
  struct FimDoPasso {
    TF_DigitacaoPedidoDetalhe& f;
    ~FimDoPasso() { f.EncerraConfiguracaoDoPasso(); }
  } fimDoPasso{*this};
  EncerraConfiguracaoDoPasso();
  // These three carry results to the after-post handler. They are reset first, so a save that
  // stops halfway does not hand over values of the one before.
  valorPendenteItem_ = 0;
  clienteLidoNaGravacao_ = false;
  creditoValeAposGravacao_ = false;
  // 1. The item follows the order's table when it names it.
  if (!campo("SEQUENCIAL_TABELA_PRECO").IsNull() &&
      Numero(campo("SEQUENCIAL_TABELA_PRECO")) == Numero(Campo("SEQUENCIAL_TABELA_PRECO")))
    it.FieldByName("SEQUENCIAL_TABELA_PRECO").Clear();
  // Asked after step 1, so only a table that really differs from the order's is checked.
  if (!campo("SEQUENCIAL_TABELA_PRECO").IsNull() && tela) tela->validaTabelaPrecoItem();
  // 2. The average label without thousands separators.
  if (tela) {
    // The dots are dropped and the comma becomes a point, so "1.500,5" turns into "1500.5". It has
    // to be done before step 8, where the price query converts this label to a number.
    std::string media;
    for (char c : tela->lbMedia->Caption())
      if (c != '.') media += c == ',' ? '.' : c;
    tela->lbMedia->SetCaption(media);
  }
  // 3.
  const double valorNovo = Numero(campo("VALOR_TOTAL")), valorAntigo = Numero(antigo("VALOR_TOTAL"));
  // The credit limit must be worked out again for a new item or a changed value; an edit that
  // leaves the value alone keeps the earlier result.
  if (inserindo || valorNovo != valorAntigo) vExecutouAtualizacaoLimiteCredCliente = false;
  // 4. Items per order. The configuration this save asks for is read here, once.
  LeConfiguracaoDoPasso({"LIMITE_ITENS_PEDIDO", "UTILIZA_TABELA_PRECO", "VALOR_UNITARIO_TABELA_PRECO",
                         "CALCULO_FATURAMENTO", "UTILIZA_PEDIDO_PLATAFORMA", "TOTAL_ITENS_NOTA", "CODIGO_PAIS_EMPRESA"});
  // A limit of 0 means no limit, and only new items are counted against it. With a limit of 20,
  // the item that finds 20 already there is refused, while changing one of those 20 is allowed.
  const int limite = static_cast<int>(Numero(ConfiguracaoItem("LIMITE_ITENS_PEDIDO")));
  if (limite > 0 && inserindo && QuantidadeItensPedido(Numero(Campo("SEQUENCIAL_PEDIDO"))) >= limite) {
    refoca();
    para("Quantidade de itens maior que a quantidade permitida.");
  }
  // 5.
  if (old_sequencial_produto == 0) old_sequencial_produto = Numero(campo("SEQUENCIAL_PRODUTO"));
  // 6. A shipped item keeps its shipping mode.
  if (!inserindo && Texto(campo("MODO_EMBARQUE")) != Texto(antigo("MODO_EMBARQUE")) &&
      Numero(Escalar("SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE IL WHERE IL.SEQUENCIAL_ITEM_PEDIDO = :I",
                     {{"I", campo("SEQUENCIAL_ITEM_PEDIDO")}})) > 0) {
    // Only an existing item whose mode really changed gets here, since the lots are counted after
    // those two tests. This step reports by exception, without a dialog of its own.
    refoca();
    throw std::runtime_error("Existe Expedição efetuada para este item!\nFaça o estorno para poder alterar a "
                             "\"Forma de Expedição\"!");
  }
  // 7.
  if (Numero(campo("QUANTIDADE")) <= 0) {
    // Zero and negative quantities stop before the larger product and price query is run.
    refoca();
    para("Valor inválido para o campo quantidade.\nValor informado: " + Texto(campo("QUANTIDADE")));
  }
  // 8. The agent's product line, and the product's key and net weight that step 10
  // checks: the product's row read once (its code is unique), with the order's
  // stored situation that step 25 checks (read fresh by this save, in the same statement).
  // The price list's row of step 11 comes in the same statement, for the
  // product key the row holds: step 11 takes it when step 10 keeps that key.
  bool produtoAchado = false;
  db::Value produtoChave, produtoPeso, produtoMaterial, situacaoPedido;
  // A price row left over from an earlier save is dropped before the new read.
  precoLido_.reset();
  {
    // Left empty when the query could not be built; the statement below then goes without its
    // price columns and the earlier checks still run in their order.
    std::optional<ConsultaPrecoItem> consulta;
    try {
      consulta = MontaConsultaPrecoItem(tela);
    } catch (const std::exception&) {
      // An average label that is no number fails in step 11, after the checks before it.
    }
    // The results are read by position further down: 0 key, 1 net weight, 2 material type, 3
    // released line, 4 order situation, and from 5 on the price list. A column added in between
    // shifts all the later reads.
    std::string sql =
        "SELECT /*PRG#270*/ P.sequencial_produto SEQUENCIAL, P.PESO_LIQUIDO , M.TIPO_MATERIAL,\n"
        "       (select count(*) from talvo_ven.linha_representante l where l.sequencial_linha = p.sequencial_linha\n"
        "           and l.codigo_representante = :codigo_representante) LINHA_LIBERADA,\n"
        "       (SELECT X.SITUACAO FROM TALVO_VEN.PEDIDO X WHERE X.SEQUENCIAL_PEDIDO = :PEDIDO) SITUACAO_PEDIDO";
    if (consulta) sql += ",\n       PPL.*" + consulta->outras;
    sql += "\n  FROM TALVO_VEN.Produto P LEFT JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n";
    // An outer join that is always true: a product without a price row still returns its own row,
    // so the line and weight checks can give their own messages.
    if (consulta) sql += "  LEFT JOIN " + SqlChamadaPpl(consulta->quantidadePrevista) + " ON 1 = 1\n";
    sql += " WHERE P.CODIGO_PRODUTO = :CODIGO";
    db::Params params = {{"codigo_representante", Campo("CODIGO_REPRESENTANTE")},
                         {"PEDIDO", Campo("SEQUENCIAL_PEDIDO")},
                         {"CODIGO", campo("CODIGO_PRODUTO")}};
    // Copied, not moved: the parameters are still needed in precoLido_, where RegrasPrecoItem
    // compares them with its own.
    if (consulta) params.insert(params.end(), consulta->params.begin(), consulta->params.end());
    db::Statement st = DataModule_Library->Database1.Session().Prepare(sql);
    st.BindAll(params);
    produtoAchado = st.Step();
    if (produtoAchado) {
      produtoChave = st.Column(0);
      produtoPeso = st.Column(1);
      produtoMaterial = st.Column(2);
      // Kept for the credit decision in step 12 and the invoiced check in step 25.
      situacaoPedido = st.Column(4);
      if (consulta) {
        // The query's parts and the row are stored together. The row can be reused only if step 11
        // builds exactly the same query.
        PrecoLido lido{std::move(*consulta), {}, {}};
        // VENDA_LIBERADA is 0 or 1 in every row of the price list: null, no row.
        if (!st.Column(5).IsNull()) lido.preco = PrecoDaLinha(st, 5, &lido.respostas);
        precoLido_ = std::move(lido);
      }
    }
    // The row is tested first, since without one there is no column 3 to read. An unknown product
    // code therefore gets the same message as a line the agent may not sell.
    if (!produtoAchado || Numero(st.Column(3)) == 0) {
      refoca();
      para("Este produto pertence a uma linha que não está liberada para o agente.\n"
           "Verifique as preferências do cadastro do agente.");
    }
  }
  // 9. Units and weight of the item.
  const bool unidade = Texto(campo("TIPO_UNIDADE_MEDIDA")) == "U" || Texto(campo("TIPO_UNIDADE_MEDIDA")) == "UN";
  // The typed quantity is units or weight depending on the type, and the item screen supplies the
  // other. Twelve boxes weighing 240 give 12 and 240, and so does an item typed as 240 kilos with
  // 12 units. The pair is stored in the row only at the end.
  const double unidades = unidade ? Numero(campo("QUANTIDADE")) : (tela ? tela->MediaQuantidade : 0);
  const double peso = unidade ? (tela ? tela->MediaPeso : 0) : Numero(campo("QUANTIDADE"));
  // 10. The product's key and net weight.
  it.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(produtoAchado ? Numero(produtoChave) : 0);
  // A net weight is required unless the material type is "S". The product key has already been put
  // in the row, which step 11 needs for its price query.
  if (!produtoAchado || (Numero(produtoPeso) <= 0 && Texto(produtoMaterial) != "S")) {
    refoca();
    para("Produto sem Peso Líquido Cadastrado!");
  }
  // 11. The price rules.
  RegrasPrecoItem(tela);
  // 12. Credit limits.
  const double variacao = ArredondaCasas(2, inserindo ? valorNovo : valorNovo - valorAntigo);
  // Only an increase is checked against credit. Raising an item from 500 to 620 tests 120 and not
  // 620; lowering it skips the whole block.
  if (inserindo || variacao > 0) {
    ReleituraCredito releitura(*this);
    // Both queries are closed before the client's parameters change, so neither keeps the rows of
    // another client.
    Q_Credito_Cliente.Close();
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(Campo("CODIGO_ENTIDADE_CLIENTE"));
    // The company is set only if the client statement has such a parameter.
    if (db::QueryParam* e = Q_Cliente.Params().FindParam("CODIGO_EMPRESA")) e->SetValue(Campo("CODIGO_EMPRESA"));
    Q_Cliente.Open();
    // The checks below refresh the credit figures over this client row.
    reusaLeiturasGravacao_ = true;
    // The flag that allows reuse must not outlive this block: later credit reads would otherwise
    // trust a client row that may be stale.
    struct Reusa {
      bool& b;
      ~Reusa() { b = false; }
    } reusa{reusaLeiturasGravacao_};
    // Tells the after-post handler that the client row is fresh from this save and may be kept.
    clienteLidoNaGravacao_ = true;
    auto adverte = [&](const char* texto) {
      GetApplication()->MessageBox(texto, ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
      refoca();
      ui::Abort();
    };
    // The total credit limit is tested first, for all clients; the limit per day or per order
    // comes after it.
    if (UltrapassouLimiteCredito(variacao, true)) adverte("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    // Type "D" limits the client's day and any other type, or a missing client row, the single
    // order. One of the two is tested, not both.
    const bool porDia = !Q_Cliente.IsEmpty() && Texto(Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").Value()) == "D";
    if (porDia) {
      if (UltrapassouLimiteDia(variacao)) adverte("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    } else if (UltrapassouLimitePedido(variacao)) {
      adverte("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    }
    // The figures just read hold after the write unless the order is pending
    // (the replicated limit writes its history again after the write and reads it).
    creditoValeAposGravacao_ = Q_Credito_Cliente.Active() && Texto(situacaoPedido) != "A" &&
                               vUtilizaLimiteCreditoRpl != 1 && sqlCreditoPosto_ == pedido_detalhe_sql::kCreditoCliente;
  }
  // 14. The product in the effective table.
  const db::Value tabela =
      campo("SEQUENCIAL_TABELA_PRECO").IsNull() ? Campo("SEQUENCIAL_TABELA_PRECO") : campo("SEQUENCIAL_TABELA_PRECO");
  // The price statement of step 11 counted the rows for this product and table.
  const bool contado = produtoNaTabela_ && produtoNaTabela_->produto == campo("SEQUENCIAL_PRODUTO") &&
                       produtoNaTabela_->tabela == tabela;
  // The count that came with the prices is used only if it was made for the product and table now
  // in force; otherwise the rows are counted here.
  const double linhasNaTabela =
      contado ? produtoNaTabela_->linhas
              : Numero(Escalar(" select /*PRG#270*/ count(*) from talvo_ven.item_preco where sequencial_produto = :P"
                               " and sequencial_tabela_preco = :T",
                               {{"P", campo("SEQUENCIAL_PRODUTO")}, {"T", tabela}}));
  // Used up, so the next item cannot take this answer.
  produtoNaTabela_.reset();
  if (linhasNaTabela == 0) {
    refoca();
    para("Este produto não pertence à esta tabela! ");
  }
  // 15-17. The shipped state. A new item has no stored row nor lots yet: nothing to read.
  if (origem != "BO" && inserindo) {
    // A new item starts with nothing shipped, whatever the row was filled with.
    it.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(0);
    it.FieldByName("QUANTIDADE_PESO").SetAsFloat(0);
    it.FieldByName("EXPEDIDO_ITEM").SetAsFloat(0);
  } else if (origem != "BO") {
    // The outer join returns one row even for an item without lots, with a count of 0. The
    // grouping by the item's own columns lets its shipped figures come along in the same read.
    db::Statement st = DataModule_Library->Database1.Session().Prepare(
        "SELECT ip.expedido, ip.quantidade_expedido, ip.quantidade_peso,\n"
        "       COUNT(ipl.id_item_pedido_lote) tem_item_lote\n"
        "  FROM talvo_ven.item_pedido ip\n"
        "  LEFT JOIN talvo_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
        " WHERE ip.sequencial_item_pedido = :ITEM\n"
        " GROUP BY ip.expedido, ip.quantidade_expedido, ip.quantidade_peso");
    st.Bind("ITEM", campo("SEQUENCIAL_ITEM_PEDIDO"));
    // Shipped quantities are carried over only while lots stand behind them. An item whose lots
    // are gone goes back to zero shipped.
    const bool lotes = st.Step() && Numero(st.Column(3)) > 0;
    it.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(lotes ? Numero(st.Column(1)) : 0);
    it.FieldByName("QUANTIDADE_PESO").SetAsFloat(lotes ? Numero(st.Column(2)) : 0);
    it.FieldByName("EXPEDIDO_ITEM").SetAsFloat(lotes ? Numero(st.Column(0)) : 0);
  }
  // Raising the quantity above the one held by the item screen means there is more to ship, so the
  // item is no longer complete. Without the screen the comparison is with 0.
  if (Numero(campo("QUANTIDADE")) > (tela ? tela->Quantidade : 0)) it.FieldByName("EXPEDIDO_ITEM").SetAsFloat(0);
  if (!(lista_ && lista_->ProcessoSimplificadoExpedicaoManual)) {
    // Comes after the reset above on purpose, as mode "B" counts as shipped at once, even with a
    // raised quantity. Mode "L" is marked open while neither units nor weight have been shipped.
    if (Texto(campo("MODO_EMBARQUE")) == "B") it.FieldByName("EXPEDIDO_ITEM").SetAsFloat(1);
    else if (Texto(campo("MODO_EMBARQUE")) == "L" && Numero(campo("QUANTIDADE_EXPEDIDO")) == 0 &&
             Numero(campo("QUANTIDADE_PESO")) == 0)
      it.FieldByName("EXPEDIDO_ITEM").SetAsFloat(0);
  }
  // 18. The final unit price.
  PrecoFinalItem();
  // Tested after the price was cut to four places: a typed 0.00004 is above zero but would be
  // stored as 0, and is stopped here.
  if (Numero(campo("VALOR_UNITARIO")) == 0) {
    ui::MessageDlg("O item está com o valor unitário zerado. Verifique!", ui::mtError, ui::mbOK);
    if (tela && tela->isVisible() && tela->DBEdit3->CanFocus()) tela->DBEdit3->SetFocus();
    ui::Abort();
  }
  // 19-21. The billing product and unit.
  if (campo("CODIGO_PRODUTO_FATURAMENTO").IsNull())
    it.FieldByName("SEQUENCIAL_PRODUTO_FATURAMENTO").Clear();
  else
    it.FieldByName("SEQUENCIAL_PRODUTO_FATURAMENTO")
        .SetValue(BuscaCampo("talvo_ven.produto", "sequencial_produto", "codigo_produto", campo("CODIGO_PRODUTO_FATURAMENTO")));
  // The billing unit is optional, and blanks count as empty. When given, it has to be among the
  // conversions of the product's material.
  if (!pedido::Apara(Texto(campo("UNIDADE_MEDIDA_FATURAMENTO"))).empty()) {
    // The billing product decides which conversions apply; without one it is the item's own
    // product.
    const std::string produto = pedido::Apara(Texto(campo("CODIGO_PRODUTO_FATURAMENTO"))).empty()
                                    ? pedido::Apara(Texto(campo("CODIGO_PRODUTO")))
                                    : pedido::Apara(Texto(campo("CODIGO_PRODUTO_FATURAMENTO")));
    if (Numero(Escalar(" SELECT /*PRG #271 */ COUNT(U.DESCRICAO) FROM TALVO_MAT.UNIDADE_MEDIDA U,"
                       " TALVO_MAT.CONVERSAO_UNIDADE C, TALVO_VEN.PRODUTO P\n"
                       " WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO AND C.UNIDADE_MEDIDA_CONVERSAO = :U\n"
                       "   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND P.CODIGO_PRODUTO = :P",
                       {{"U", campo("UNIDADE_MEDIDA_FATURAMENTO")}, {"P", db::Value(produto)}})) == 0) {
      refoca();
      para("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do "
           "cadastro de produto.");
    }
  }
  // When the screen shows the billing criterion, a billing unit equal to the item's own unit is
  // refused.
  if (tela && tela->vVisualizaCriterioFat == 1 && Texto(campo("UNIDADE_MEDIDA_FATURAMENTO")) == tela->vUnidadeMedida) {
    ui::MessageDlg("A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida "
                   "informada no folder geral opção \"Tipo de Medida\".",
                   ui::mtError, ui::mbOK);
    if (tela->DBEdit6->CanFocus()) tela->DBEdit6->SetFocus();
    ui::Abort();
  }
  // 22-23.
  if (tela) tela->VerificaExpedicao();
  // The commission permission is asked only for an existing item outside a "BO" order. No message
  // is added here before the abort.
  if (!inserindo && origem != "BO" && tela && !tela->ValidaPermissaoUsuario(Numero(campo("COMISSAO")))) ui::Abort();
  // 24. Grouped orders.
  auto mudou = [&](const char* c) { return Texto(campo(c)) != Texto(antigo(c)); };
  // Only changes to product, quantity or billing data concern a grouped order; changing just the
  // commission passes. The unit price counts only while the billing criterion is shown.
  if (!inserindo && Texto(ConfiguracaoItem("UTILIZA_PEDIDO_PLATAFORMA")) == "1" &&
      (mudou("SEQUENCIAL_PRODUTO_FATURAMENTO") || mudou("UNIDADE_MEDIDA_FATURAMENTO") || mudou("QUANTIDADE_FATURAMENTO") ||
       mudou("VALOR_UNITARIO_FATURAMENTO") || mudou("SEQUENCIAL_PRODUTO") || mudou("QUANTIDADE") ||
       (tela && tela->vVisualizaCriterioFat == 1 && mudou("VALOR_UNITARIO")))) {
    if (Numero(Campo("PEDIDO_PLATAFORMA")) == 1) {
      const double agrupado = Numero(Escalar(
          "SELECT COUNT(*) FROM TALVO_VEN.DISTRIBUICAO_PEDIDO D JOIN TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO I\n"
          "    ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :P",
          {{"P", Campo("SEQUENCIAL_PEDIDO")}}));
      // NVL is needed for groupings that have no invoice yet: a null situation compared with 'C'
      // would not be true, and the row would drop out of the count.
      const double notas = Numero(Escalar(
          "SELECT COUNT(*) FROM TALVO_VEN.DISTRIBUICAO_PEDIDO D JOIN TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO I\n"
          "    ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
          "  LEFT JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
          " WHERE I.SEQUENCIAL_PEDIDO = :P AND NVL(N.SITUACAO, 'X') <> 'C'",
          {{"P", Campo("SEQUENCIAL_PEDIDO")}}));
      if (agrupado != 0 && notas == 1)
        para("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!", ui::mtError);
    } else if (Numero(Escalar("SELECT COUNT(*) FROM TALVO_VEN.DISTRIBUICAO_PEDIDO D WHERE D.SEQUENCIAL_PEDIDO = :P",
                              {{"P", Campo("SEQUENCIAL_PEDIDO")}})) > 0) {
      // This is the other side of the grouping: the order is itself the result of one, so the way
      // to change it is to undo that grouping.
      para("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário Desfazer o "
           "Agrupamento para efetuar a alteração!",
           ui::mtError);
    }
  }
  // 25. An invoiced order (its stored situation, read by step 8).
  if (Texto(situacaoPedido) == "F")
    para("Alteração não permitida! O Pedido já foi faturado!", ui::mtError);
  // 26. Quantities of a re-invoiced item.
  if (origem == "BO" && Numero(campo("QUANTIDADE")) != Numero(antigo("QUANTIDADE"))) {
    // For a "BO" order the shipped figures follow the new quantity, as steps 15-17 do not touch
    // them there.
    const double q = Numero(campo("QUANTIDADE")), pesoBruto = Numero(campo("PESO_BRUTO"));
    if (!unidade) {
      it.FieldByName("QUANTIDADE_PESO").SetAsFloat(q);
      // Sold by weight, 100 kilos at 12.5 each give 8 units. Without a gross weight the units are
      // 0 and the division is avoided; a half goes to the even neighbour.
      it.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(pesoBruto != 0 ? std::nearbyint(q / pesoBruto) : 0);
    } else {
      it.FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(q);
      // Ten units at 24 with a packing of 6 give 10 * 24 / 6 = 40. With unit code "P", or with a
      // packing of 0 that cannot be divided by, the result is 240.
      const double embalagem = Numero(campo("QUANTIDADE_EMBALAGEM"));
      it.FieldByName("QUANTIDADE_PESO")
          .SetAsFloat(Texto(campo("CODIGO_UNIDADE_MEDIDA")) == "P" || embalagem == 0 ? q * pesoBruto
                                                                                     : q * pesoBruto / embalagem);
    }
    // Asked after the shipped units were set, because they are one of the function's arguments. A
    // result of 0 or less leaves the stored gross weight alone.
    const double bruto = Numero(Escalar(
        " SELECT talvo_ven.peso_bruto_produto(:p_sequencial_produto,:p_peso_refaturar,0,:p_quantidade_refaturar)"
        " qtde_peso_bruto FROM DUAL",
        {{"p_sequencial_produto", campo("SEQUENCIAL_PRODUTO")}, {"p_peso_refaturar", campo("QUANTIDADE")},
         {"p_quantidade_refaturar", campo("QUANTIDADE_EXPEDIDO")}}));
    if (bruto > 0) it.FieldByName("QUANTIDADE_PESO_BRUTO").SetAsFloat(bruto);
  }
  // 27. Items per invoice (Paraguay).
  const double totalNota = Numero(ConfiguracaoItem("TOTAL_ITENS_NOTA"));
  // The item being saved is left out by its key and added back as the + 1, so an edit is not
  // counted twice. With a limit of 12, 11 other items give 12 and pass, while 12 others give 13
  // and stop. The count runs only if the country and the limit call for it.
  if (Numero(ConfiguracaoItem("CODIGO_PAIS_EMPRESA")) == 5860 && totalNota > 0 &&
      Numero(Escalar(" select count(1) + 1 quantidade_itens from talvo_ven.item_pedido where sequencial_pedido = :P"
                     " and sequencial_item_pedido <> :I",
                     {{"P", Campo("SEQUENCIAL_PEDIDO")}, {"I", campo("SEQUENCIAL_ITEM_PEDIDO")}})) > totalNota) {
    refoca();
    para("Este pedido excedeu o total de " + db::FormatFloat("0", totalNota) +
             " itens! Por favor, gere um novo pedido! ",
         ui::mtError);
  }
  // 28-29. The client's purchase-order codes, the auxiliary quantity.
  if (vExigeInfPedidoCompraXML == 1) {
    // The two client codes are tested one after the other, so the focus goes to the first that is
    // missing.
    if (Numero(campo("CODIGO_ITEM_PEDIDO_CLIENTE")) <= 0) {
      if (tela && tela->edtItemPedidoCliente->CanFocus()) tela->edtItemPedidoCliente->SetFocus();
      para("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!");
    }
    if (Texto(campo("CODIGO_PRODUTO_CLIENTE")).empty()) {
      if (tela && tela->edtCodigoProdutoCliente->CanFocus()) tela->edtCodigoProdutoCliente->SetFocus();
      para("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!");
    }
  }
  // The auxiliary quantity is required only in shipping mode "B".
  if (vExigeInfQtdeAuxiliar == 1 && Texto(campo("MODO_EMBARQUE")) == "B" && Numero(campo("QUANTIDADE_AUXILIAR")) <= 0) {
    if (tela && tela->DBEdit10->CanFocus()) tela->DBEdit10->SetFocus();
    para("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!");
  }
  // 30-32.
  if (!unidade && tela) it.FieldByName("PESO_MEDIO_ESTOQUE").SetAsFloat(tela->xPeso);
  // The units and weight worked out in step 9 enter the row only now that the checks are behind.
  it.FieldByName("QUANTIDADE_ITEM").SetAsFloat(unidades);
  it.FieldByName("PESO_ITEM").SetAsFloat(peso);
  // Read once before it is changed. From here on the row holds only "P" and "U" for these types;
  // the steps above accept both spellings because this comes last, and the stock notice after the
  // post compares with "U".
  const std::string tipo = Texto(campo("TIPO_UNIDADE_MEDIDA"));
  if (tipo == "KG") it.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
  if (tipo == "UN") it.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("U");
  // 13. The running total, once every check has passed; lowered again when the write fails.
  if (MainTable && MainTable->Active()) {
    // The total can be written only in edit, so a header at rest is opened for it first.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // The change is added and not the item's full value: an item raised from 500 to 620 adds 120,
    // and one lowered by 50 takes 50 off.
    MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(Numero(Campo("VALOR_TOTAL")) + variacao);
    // Remembered so that DesfazValorPendenteItem can take back exactly this amount if the write
    // fails.
    valorPendenteItem_ = variacao;
  }
}

// Takes back what the before-post step added to the order's total and drops the credit shortcuts
// that went with it. The after-post handler calls it when the write fails.
void TF_DigitacaoPedidoDetalhe::DesfazValorPendenteItem() {
  // The figures read after the failed write count an item that is not stored.
  creditoLidoAposGravacao_ = false;
  creditoValeAposGravacao_ = false;
  // Nothing was stored: the order's running total goes back down at once.
  if (MainTable && MainTable->Active() && valorPendenteItem_ != 0 &&
      (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert))
    MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(Numero(Campo("VALOR_TOTAL")) - valorPendenteItem_);
  // Set to zero so that a second call takes nothing more off the total.
  valorPendenteItem_ = 0;
}

// --- after an item row is posted ---------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(db::DataSet&) {
  // Writes the posted row to the database and then refreshes what depends on it. Errors in the
  // writing part undo the running total; the refresh that follows counts on the item being stored.
  db::Query& it = Q_Item_Pedido;
  // A new item of this order written here: the order has an item, without counting them.
  bool itemDoPedidoInserido = false;
  // Covers the item's write and the network row only. A later failure, such as in the credit read,
  // must not lower the total, because by then the item is stored.
  try {
    // 1. The row is written now, inside the item detail's save (which then has nothing left to apply).
    if (it.UpdatesPending()) {
      // Asked before the updates are applied, since the row is no longer marked as inserted
      // afterwards. The order key is compared too, so only an item of the order on screen counts.
      const bool inserido = it.GetUpdateStatus() == db::UpdateStatus::Inserted &&
                            !it.FieldByName("SEQUENCIAL_PEDIDO").IsNull() &&
                            Numero(it.FieldByName("SEQUENCIAL_PEDIDO").Value()) == Numero(Campo("SEQUENCIAL_PEDIDO"));
      // The first call writes the row and the second clears it from the pending changes; without
      // the second it would still look unsaved.
      it.ApplyUpdates();
      it.CommitUpdates();
      // Set only now, so a write that fails does not claim that the order has an item.
      itemDoPedidoInserido = inserido;
    }
    // 6. A new item of a network order gets the store columns of the order's other items.
    if (Numero(Campo("DISTRIBUICAO_REDE")) == 1) {
      const db::Value item = it.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
      db::Connection& s = DataModule_Library->Database1.Session();
      // An item that already has its network row keeps it, so changing an item does not reset its
      // store columns.
      if (Numero(s.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :I",
                              {{"I", item}})) == 0) {
        std::string colunas, origem;
        // Builds the fifty numbered store columns twice. The target list follows fixed columns and
        // needs a comma before each name; the source list starts fresh, so its first entry has
        // none. Both run in the same order, which pairs them in the insert.
        for (int i = 1; i <= 50; ++i) {
          const std::string c = "CODIGO_CLIENTE_" + std::to_string(i);
          colunas += ", " + c;
          origem += std::string(i > 1 ? ", " : "") + "MAX(D." + c + ")";
        }
        // The values come from the order's other item with the lowest key. MAX without grouping
        // returns one row even if no other item exists, so the first item also gets its network
        // row, with empty store columns.
        s.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE,\n"
                      "  SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO" + colunas +
                          ")\nSELECT :ID_PEDIDO_DISTRIBUICAO_REDE, :SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PEDIDO, " + origem +
                          "\n  FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
                          " WHERE D.SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(X.SEQUENCIAL_ITEM_PEDIDO)\n"
                          "   FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE X WHERE X.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                          "    AND X.SEQUENCIAL_ITEM_PEDIDO <> :SEQUENCIAL_ITEM_PEDIDO)",
                      {{"ID_PEDIDO_DISTRIBUICAO_REDE",
                        s.QueryValue("SELECT TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL FROM DUAL")},
                       {"SEQUENCIAL_ITEM_PEDIDO", item},
                       {"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO")}});
      }
    }
  } catch (...) {
    // Runs before the error goes on, so whoever handles it already sees the order's total without
    // this item.
    DesfazValorPendenteItem();
    throw;
  }
  // 2-4.
  Q_Peso.Close();
  // Opened again after the write, so the order's weight includes the new row.
  Q_Peso.Open();
  // The stored item changes the client's figures, so the limit has to be worked out again.
  vExecutouAtualizacaoLimiteCredCliente = false;
  // When a new item has just been written, the method is told the answer; in the other cases it is
  // called without one and has to find out for itself.
  if (itemDoPedidoInserido)
    HabilitaCondicaoPagamento(false);
  else
    HabilitaCondicaoPagamento();
  {
    // The write changed no client row: the one the save's checks read is kept
    // (and the credit-request permission they checked); the figures are read again.
    reusaLeiturasGravacao_ = clienteLidoNaGravacao_;
    // Ends the reuse when the block is left, also if the credit read throws.
    struct Reusa {
      bool& b;
      ~Reusa() { b = false; }
    } reusa{reusaLeiturasGravacao_};
    // Cleared once its value has been taken, so a later post without credit checks of its own does
    // not reuse this client row.
    clienteLidoNaGravacao_ = false;
    // The figures the checks read for this order are what a read now gives, when
    // the written item counts in none of them: not read again.
    const bool mantem = std::exchange(creditoValeAposGravacao_, false) && reusaLeiturasGravacao_ &&
                        ClienteAbertoPara(Campo("CODIGO_ENTIDADE_CLIENTE"), Campo("CODIGO_EMPRESA")) &&
                        CreditoAbertoParaCabecalho();
    // When the figures still hold, only the client panel is brought up to date; otherwise they are
    // read again.
    if (mantem)
      ajustarPainelSituacaoCliente();
    else
      atualizarCreditoCliente();
    // Marks that the figures were refreshed after this write. DesfazValorPendenteItem clears the
    // mark when the save is undone.
    creditoLidoAposGravacao_ = true;
  }
  // 5. The stock-cut notice.
  TF_DigitacaoPedidoDetalheProduto* tela = F_DigitacaoPedidoDetalheProduto;
  // The notice belongs to companies with automatic cutting and to items in shipping mode "L"; it
  // also needs the item screen, which holds the stock query.
  const bool corte = ParametroVendaItem(lista_, Campo("CODIGO_EMPRESA"), "CORTE_AUTOMATICO_PEDIDO") == 1;
  if (corte && tela && Texto(it.FieldByName("MODO_EMBARQUE").Value()) == "L") {
    // Stays 0 when the stock query is closed or empty, so any positive quantity then brings up the
    // notice.
    double disponivel = 0;
    if (tela->Q_Estoque_venda.Active() && !tela->Q_Estoque_venda.IsEmpty())
      disponivel = Numero(tela->Q_Estoque_venda
                              .FieldByName(Texto(it.FieldByName("TIPO_UNIDADE_MEDIDA").Value()) == "U" ? "DISPONIVEL_CAIXA"
                                                                                                     : "DISPONIVEL_PESO")
                              .Value());
    // The earlier quantity of a changed item is already out of the available stock, so it is added
    // back. With 30 available and 20 in the item before, up to 50 passes quietly and 55 brings up
    // the notice.
    if (modifica_item) disponivel += tela->Quantidade;
    // Only informs the user: the item is already stored with its full quantity, and nothing here
    // changes it.
    if (Numero(it.FieldByName("QUANTIDADE").Value()) > disponivel)
      ui::MessageDlg("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!",
                     ui::mtInformation, ui::mbOK);
  }
}
