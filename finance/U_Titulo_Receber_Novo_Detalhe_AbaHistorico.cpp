// The follow-up tabs of the title detail: the bordereau the title was
// negotiated in, the conversions it took part in, its credit-bureau (PEFIN)
// item with the slip that replaces it, the exchange gain or loss, the agents'
// commissions and the cancelled settlements; and the currency captions of the
// receipt totals of the history tab.
#include <QString>
#include <cmath>

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

// NULL becomes an empty string, so callers can join the result into a message or test it with
// empty() without a null check of their own.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// The round trip through QString strips whitespace at both ends, so a value made only of blanks
// comes out empty.
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The slip run of the bank-slip form: origin "M", operation "N", the
// document's value, the item's base date, regenerated and sent.
void GeraBoletoSerasaPadrao(double item, double empresa, double dataBase) {
  // The form is created without an owner, so nothing else frees it: both ways out of this function
  // have to.
  auto* f = ui::Form::Create<TF_eDocImpressaoBoleto>(nullptr);
  f->ID_SERASA_PEFIN_ITEM = item;
  f->Imprimir = 0;
  f->Empresa = empresa;
  // The exception is passed on after the form is freed, because btnVisualizaBoletoSerasaClick
  // relies on it to roll back its transaction.
  try {
    f->GerarBoleto("M", "N", 0, dataBase, "", true, true, false);
  } catch (...) {
    ui::Free(f);
    throw;
  }
  ui::Free(f);
}

// The title may have entered a conversion as origin or have been born from one as destination, so
// both columns are tested. DISTINCT folds several items of one conversion into one row. The
// ascending order matters: EntraAbaHistorico keeps the last number it reads as the latest
// conversion.
const char* const kConversao =
    "SELECT /*PRG #4050*/ DISTINCT I.SEQUENCIAL_CONVERSAO FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER I"
    " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL OR I.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL"
    " ORDER BY I.SEQUENCIAL_CONVERSAO";

// The conversions come from the rows of CLAUSULA_IN under key 50, so EntraAbaHistorico must fill
// that list before it opens this query. The inner join leaves out items without an origin title,
// while the left joins keep titles that have no matching ESPECIE_TITULO or INDICE row.
const char* const kOrigem =
    "SELECT /*PRG #4050*/ I.SEQUENCIAL_ITEM_CONVERSAO, I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM,"
    " I.SEQUENCIAL_TITULO_DESTINO, T.DATA_VENCIMENTO, T.VALOR, ET.CODIGO_ESPECIE, T.NUMERO_TITULO, T.CODIGO_EMPENHO,"
    " T.CODIGO_INDICE, T.CODIGO_EMPRESA, T.CODIGO_REPRESENTANTE, T.CODIGO_REPRESENTANTE_BAIXA, T.ID_ESPECIE_COBRANCA,"
    " IX.MASCARA, IX.DESCRICAO DESCRICAO_INDICE, T.CODIGO_BANCO"
    "  FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER I"
    "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM"
    "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    "  LEFT JOIN TALVO_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE"
    " WHERE I.SEQUENCIAL_CONVERSAO IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 50)"
    " ORDER BY I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM";

// Takes a single conversion as parameter, unlike kOrigem, which reads a list. T.* brings the
// view's columns that the grid shows, such as DATA_EMISSAO, DATA_BAIXA and NUMERO_TITULO_BANCO.
// Items without a destination title drop out at the inner join.
const char* const kDestino =
    "SELECT /*PRG #4050*/ I.SEQUENCIAL_ITEM_CONVERSAO, I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_DESTINO,"
    " I.ORIGEM ORIGEM_ITEM, T.*, IX.MASCARA"
    "  FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER I"
    "  JOIN TALVO_FIN.V_TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO"
    "  LEFT JOIN TALVO_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE"
    " WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO"
    " ORDER BY I.SEQUENCIAL_TITULO_DESTINO";

// The "B" item (a slip replaces the titles) that holds the title.
const char* const kItemDoTitulo =
    "SELECT X.ID_SERASA_PEFIN_ITEM FROM TALVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO X"
    "  JOIN TALVO_FIN.SERASA_PEFIN_ITEM XI ON XI.ID_SERASA_PEFIN_ITEM = X.ID_SERASA_PEFIN_ITEM"
    " WHERE X.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL AND XI.INDICADOR_TIPO_COMUNICADO = 'B'";

// The nested kItemDoTitulo goes from the title to its item, and the outer query from the item back
// to every title in it, so the other titles replaced by the same slip are listed too. The
// :SEQUENCIAL parameter comes from the nested text.
std::string OrigemSerasa() {
  return std::string(
             "SELECT /*PRG #4050*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER CHAVE, IX.DESCRICAO MOEDA,"
             " ET.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR"
             "  FROM TALVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D"
             "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER"
             "  LEFT JOIN TALVO_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE"
             "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
             " WHERE D.ID_SERASA_PEFIN_ITEM IN (") +
         kItemDoTitulo + ") ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER";
}

// Uses the same nested lookup as OrigemSerasa, hence the same :SEQUENCIAL parameter. The left join
// keeps an item that has no SERASA_PEFIN row; its closing date and user are then NULL, which
// btnVisualizaBoletoSerasaClick takes as not closed.
std::string BoletoSerasa() {
  return std::string(
             "SELECT /*PRG #4050*/ I.CODIGO_EMPRESA, I.DATA_EMISSAO, I.DATA_VENCIMENTO, I.VALOR_BOLETO,"
             " I.ID_ESPECIE_COBRANCA, I.ID_SERASA_PEFIN_ITEM, I.SEQUENCIAL_TITULO_GERADO, I.NUMERO_TITULO,"
             " I.NUMERO_TITULO_BANCO, I.DATA_BASE, I.NOME_ARQUIVO, I.LINHA_DIGITAVEL, P.DATA_FECHAMENTO,"
             " P.USUARIO_FECHAMENTO, P.NUMERO_REMESSA"
             "  FROM TALVO_FIN.SERASA_PEFIN_ITEM I"
             "  LEFT JOIN TALVO_FIN.SERASA_PEFIN P ON P.ID_SERASA_PEFIN = I.ID_SERASA_PEFIN"
             " WHERE I.ID_SERASA_PEFIN_ITEM IN (") +
         kItemDoTitulo + ")";
}

// The left join keeps a commission row whose agent has no REPRESENTANTE record, with an empty
// name. The account id in the order settles ties between rows created at the same moment.
const char* const kComissao =
    "SELECT /*PRG #4050*/ V.ID_CONTA_CORRENTE_AGENTE, V.CODIGO_EMPRESA, V.DATA_CRIACAO, V.DATA_LIBERACAO, V.STATUS,"
    " V.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, V.CODIGO_ESPECIE_COMISSAO, V.DESCRICAO_ESPECIE_COMISSAO, V.DOCUMENTO,"
    " V.VALOR_BASE, V.ALIQUOTA, V.VALOR_COMISSAO, V.ID_TIPO_COMISSAO, V.DESCRICAO_TIPO_COMISSAO, V.OPERACAO,"
    " V.SEQUENCIAL_PEDIDO, V.CODIGO_INSTRUCAO_COBRANCA, V.DESCRICAO_INSTRUCAO, V.NUMERO_TITULO_PAGAR,"
    " V.DATA_EMISSAO_TITULO_PAGAR, V.DATA_VENCIMENTO_TITULO_PAGAR"
    "  FROM TALVO_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V"
    "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE"
    " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE"
    " ORDER BY V.DATA_CRIACAO, V.ID_CONTA_CORRENTE_AGENTE";

// Joins the conversion items to themselves: IO is the item where the title is the origin, ID the
// items of the same conversion that name a destination. If title 100 went into conversion 5, which
// produced 201 and 202, both come back. The title itself is excluded, and nothing returns unless
// the origin's settlement type has GERAR_ESTORNO_COMISSAO = 2.
const char* const kComissaoTransferida =
    "SELECT /*PRG #4050*/ D.NUMERO_TITULO, D.SEQUENCIAL_TITULO_RECEBER"
    "  FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER IO"
    "  JOIN TALVO_FIN.TITULO_RECEBER O ON O.SEQUENCIAL_TITULO_RECEBER = IO.SEQUENCIAL_TITULO_ORIGEM"
    "  JOIN TALVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = O.CODIGO_TIPO_BAIXA"
    "  JOIN TALVO_FIN.ITEM_CONVERSAO_RECEBER ID ON ID.SEQUENCIAL_CONVERSAO = IO.SEQUENCIAL_CONVERSAO"
    "  JOIN TALVO_FIN.V_TITULO_RECEBER D ON D.SEQUENCIAL_TITULO_RECEBER = ID.SEQUENCIAL_TITULO_DESTINO"
    " WHERE IO.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem AND TB.GERAR_ESTORNO_COMISSAO = 2"
    "   AND ID.SEQUENCIAL_TITULO_DESTINO IS NOT NULL AND ID.SEQUENCIAL_TITULO_DESTINO <> :p_sequencial_titulo_origem"
    " ORDER BY D.SEQUENCIAL_TITULO_RECEBER";

// SEQUENCIAL_RECEBIMENTO is not selected; it only gives a steady order to settlements cancelled at
// the same moment.
const char* const kHistCancelamento =
    "SELECT /*PRG #4050*/ V.SEQUENCIAL_TITULO_RECEBER, V.DATA_CANCELAMENTO, V.USUARIO_CANCELAMENTO, V.DATA_BAIXA, V.VALOR"
    "  FROM TALVO_FIN.V_CANCELAMENTO_TIT_RECEBER V WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE"
    " ORDER BY V.DATA_CANCELAMENTO, V.SEQUENCIAL_RECEBIMENTO";

// One grid column: the field it shows, its heading and its width. The field name also becomes the
// end of the column component's name, so it must be unique within a grid.
struct Coluna {
  const char* campo;
  const char* titulo;
  int largura;
};

}  // namespace

// The slip run is held in a static function object, so it can be replaced without touching the
// button's handler, which calls it with the item, the company and the base date, in that order. A
// replacement must throw on failure, since an exception is the only sign the handler acts on.
std::function<void(double, double, double)> TF_Titulo_Receber_Novo_Detalhe::GeraBoletoSerasa = GeraBoletoSerasaPadrao;

// Gives each query its text and its formatting handler and builds the controls, but opens none of
// these queries: EntraAbaHistorico does that for the conversion, bureau, commission and
// cancellation tabs. It is meant to run once per dialog, as each call creates the named components
// anew. The names matter, because LegendasHistorico finds the receipt texts by them.
void TF_Titulo_Receber_Novo_Detalhe::CriaAbasHistorico() {
  for (db::Query* q : {&Q_Conversao, &Q_Origem, &Q_Destino, &Q_OrigemSerasa, &Q_BoletoSerasa, &Q_Comissao,
                       &Q_Comissao_Transferida, &Q_HistCancelamentoBaixa})
    q->SetDatabase(&DataModule_Library->Database1);
  Q_Conversao.SQL().SetText(kConversao);
  Q_Origem.SQL().SetText(kOrigem);
  Q_Destino.SQL().SetText(kDestino);
  Q_OrigemSerasa.SQL().SetText(OrigemSerasa());
  Q_BoletoSerasa.SQL().SetText(BoletoSerasa());
  Q_Comissao.SQL().SetText(kComissao);
  Q_Comissao_Transferida.SQL().SetText(kComissaoTransferida);
  Q_HistCancelamentoBaixa.SQL().SetText(kHistCancelamento);
  // Builds an AfterOpen handler that gives one format to the listed fields. The format is kept as
  // a bare pointer, so it must outlive the query; string literals do.
  auto formato = [this](std::initializer_list<const char*> campos, const char* f) {
    // The names are copied into a vector because the array behind an initializer_list is gone by
    // the time the query opens and the handler runs.
    std::vector<std::string> lista(campos.begin(), campos.end());
    // The panels show these read-only amounts as text: edit text too. The
    // texts were painted as the query opened, before the formats were set.
    return [this, lista, f](db::DataSet& ds) {
      // FindField lets a listed field be absent from the result: it is passed over instead of
      // stopping the opening.
      for (const std::string& c : lista)
        if (db::Field* x = ds.FindField(c)) x->DisplayFormat = x->EditFormat = f;
      AtualizaTextos();
    };
  };
  Q_Origem.AfterOpen = formato({"VALOR"}, ",0.00");
  Q_Destino.AfterOpen = formato({"VALOR"}, ",0.00");
  Q_OrigemSerasa.AfterOpen = formato({"VALOR"}, ",0.00");
  Q_BoletoSerasa.AfterOpen = formato({"VALOR_BOLETO"}, ",0.00");
  Q_Comissao.AfterOpen = formato({"VALOR_BASE", "VALOR_COMISSAO"}, ",0.00");
  Q_HistCancelamentoBaixa.AfterOpen = formato({"VALOR"}, ",0.00");
  Q_Bordero.AfterOpen = formato({"VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA",
                                 "OUTRAS_TAXAS", "VALOR_LIQUIDO", "CUSTO_REGISTRO"},
                                "##,###,##0.00");

  // Each column is named after the grid plus the field, so VALOR in grdOrigem becomes
  // "grdOrigemVALOR". Code further down finds a column by that name, so the pattern must not
  // change on its own. The grids made here are for reading only.
  auto grade = [this](const char* nome, QWidget* pai, db::DataSource* ds, std::initializer_list<Coluna> colunas) {
    auto* g = new ui::GridTableView(this, nome, pai);
    for (const Coluna& c : colunas) {
      auto* col = new ui::GridColumn(this, std::string(nome) + c.campo, g, c.campo);
      col->SetCaption(c.titulo);
      col->SetWidth(c.largura);
    }
    g->SetDataSource(ds);
    g->SetReadOnly(true);
    return g;
  };
  auto rotulo = [this](const std::string& nome, const std::string& texto, int x, int y, QWidget* pai, int w = 120) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };

  // The receipt totals: national values, the title's own currency, the rates;
  // the grid leaves them room.
  DBGrid1->SetBounds(4, 4, 990, 150);
  // The top is the grid's 4 + 150 plus a gap of 4. The height is provisional, as LegendasHistorico
  // sets it again from the number of lines shown.
  pnlTotais->SetBounds(4, 158, 990, 130);
  Q_Resumo.AfterOpen = formato({"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"}, ",0.00");
  Q_Cotacao.AfterOpen = formato({"VALOR_LIQUIDADO_CONVERSAO", "VALOR_ABERTO_CONVERSAO", "VALOR_LIQUIDADO",
                                 "VALOR_LIQE1_CONVERSAO", "VALOR_LIQE2_CONVERSAO", "VALOR_CAMBIO", "COTACAO_HOJE"},
                                ",0.00");
  // A null source is allowed and leaves the text unbound; LegendasHistorico binds it later by its
  // name.
  auto valor = [this](const std::string& nome, QWidget* pai, db::DataSource* ds, const char* campo, int x, int y) {
    auto* t = new ui::DBText(this, nome, pai);
    t->SetBounds(x, y, 120, 16);
    t->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The title's fields are bound at the first opening (the list is not
    // known before the dialog is created).
    if (ds) t->SetField(ui::BindField(ds, campo));
    return t;
  };
  // Stays null on purpose: it marks the texts that show fields of the title itself. Each one needs
  // an entry in the list of LegendasHistorico, or it stays blank.
  db::DataSource* titulo = nullptr;
  // Lines start at 22 and stand 18 apart, the same numbers LegendasHistorico uses for the panel's
  // height. The two optional lines, E1 and E2, come last, so hiding them lets the panel shrink
  // from the bottom.
  const std::tuple<const char*, db::DataSource*, const char*, int> nacionais[] = {
      {"DBTextOriginal", titulo, "VALOR_CONVERTIDO", 22},       {"DBTextEmAberto", titulo, "VALOR_ABERTO", 40},
      {"DBTextAtualizado", titulo, "VALOR_ATUALIZADO", 58},     {"DBTextLiquidadoN", &DS_Resumo, "VALOR_LIQUIDO_N", 76},
      {"DBTextLiquidadoE1", &DS_Resumo, "VALOR_LIQUIDO_E1", 94}, {"DBTextLiquidadoE2", &DS_Resumo, "VALOR_LIQUIDO_E2", 112}};
  for (const auto& [nome, ds, campo, y] : nacionais) valor(nome, pnlTotais, ds, campo, 150, y);
  // Created without a field; LegendasHistorico binds it to CIFRA, so the heading of this panel is
  // the currency sign of the title.
  auto* moeda = new ui::DBText(this, "DBTextCifraTitulo", pnlMoedaEstrangeira);
  moeda->SetBounds(8, 4, 200, 14);
  // The heights repeat those of the national column, so each foreign amount stands on the line of
  // its national counterpart.
  const std::tuple<const char*, db::DataSource*, const char*, int> estrangeiros[] = {
      {"DBTextOriginalDolar", titulo, "VALOR_TOTAL_CONVERTIDO", 22}, {"DBTextAbertoDolar", titulo, "VALOR_ABERTO_DOLAR", 40},
      {"DBTextAtualizadoDolar", titulo, "VALOR_ATUALIZADO_DOLAR", 58},
      {"DBTextLiquidadoDolar", &DS_Resumo, "VALOR_LIQUIDO_DOLAR", 76}};
  for (const auto& [nome, ds, campo, y] : estrangeiros) valor(nome, pnlMoedaEstrangeira, ds, campo, 8, y);
  rotulo("lblCotacaoHoje", "Hoje", 8, 22, pnlCotacao, 60);
  valor("DBTextCotacaoHoje", pnlCotacao, titulo, "COTACAO_HOJE", 70, 22);
  rotulo("lblValorCambio", "Câmbio", 8, 40, pnlCotacao, 60);
  valor("DBTextValorCambio", pnlCotacao, titulo, "VALOR_CAMBIO", 70, 40);

  // Negotiation: the bordereau.
  dbckbTitRetornaCartCobranca = new ui::CheckBox(this, "dbckbTitRetornaCartCobranca", TabSheet4);
  dbckbTitRetornaCartCobranca->SetCaption("Título retornado para a Carteira de Cobrança");
  dbckbTitRetornaCartCobranca->SetBounds(240, 8, 320, 18);
  // The box only reports a state. It has no field of its own: EntraAbaHistorico ticks it when the
  // Negotiation tab is entered.
  dbckbTitRetornaCartCobranca->SetEnabled(false);
  // Field, caption, left, top and width. The caption sits at the given top and the value 16 below
  // it; rows are 44 apart, which leaves room for both.
  const std::tuple<const char*, const char*, int, int, int> bordero[] = {
      {"SEQUENCIAL_BORDERO", "Borderô", 8, 40, 100},     {"DATA", "Data", 120, 40, 100},
      {"QTD_TITULOS", "Qtd. Títulos", 232, 40, 100},     {"TAXA", "Taxa", 344, 40, 80},
      {"CODIGO_EMPRESA", "Empresa", 436, 40, 80},        {"CODIGO_REPRESENTANTE", "Agente", 528, 40, 80},
      {"NOME_BANCO", "Banco", 8, 84, 220},               {"CONTA_CORRENTE", "Conta Corrente", 240, 84, 260},
      {"CARTEIRA", "Carteira", 512, 84, 200},            {"FACTORING", "Factoring", 724, 84, 220},
      {"PRODUTO_FINANCEIRO", "Produto Financeiro", 8, 128, 220},
      {"VALOR_BRUTO", "Valor Bruto", 240, 128, 100},     {"VALOR_JUROS", "Juros", 352, 128, 100},
      {"VALOR_TARIFA", "Tarifa", 464, 128, 100},         {"RECOMPRA", "Recompra", 576, 128, 100},
      {"OUTRAS_TAXAS", "Outras Taxas", 688, 128, 100},   {"CUSTO_REGISTRO", "Custo Registro", 8, 172, 110},
      {"VALOR_TAXA_BANCO", "Taxa Banco", 130, 172, 100}, {"VALOR_LIQUIDO", "Valor Líquido", 240, 172, 110}};
  for (const auto& [campo, titulo, x, y, w] : bordero) {
    rotulo(std::string("lblBordero") + campo, titulo, x, y, TabSheet4, w);
    auto* t = new ui::DBText(this, std::string("DBTextBordero") + campo, TabSheet4);
    t->SetBounds(x, y + 16, w, 18);
    // These texts can be bound at once because DS_Bordero belongs to the dialog, unlike the
    // title's source, which comes from the list.
    t->SetField(ui::BindField(&DS_Bordero, campo));
  }

  // Conversion: the origin titles above, the new titles of the last conversion below.
  rotulo("lblOrigem", "Títulos de Origem", 4, 4, TabConversao, 200);
  // The conversion number is a column here because the grid can mix the origins of several
  // conversions.
  grdOrigem = grade("grdOrigem", TabConversao, &DS_Origem,
                    {{"SEQUENCIAL_CONVERSAO", "Conversão", 80}, {"SEQUENCIAL_TITULO_ORIGEM", "Chave", 80},
                     {"NUMERO_TITULO", "Número", 120}, {"CODIGO_ESPECIE", "Espécie", 60},
                     {"DATA_VENCIMENTO", "Vencimento", 90}, {"DESCRICAO_INDICE", "Moeda", 90}, {"VALOR", "Valor", 100},
                     {"CODIGO_EMPRESA", "Empresa", 60}, {"CODIGO_REPRESENTANTE", "Agente", 60},
                     {"CODIGO_BANCO", "Banco", 60}});
  grdOrigem->SetBounds(4, 20, 990, 112);
  rotulo("lblDestino", "Títulos Gerados", 4, 138, TabConversao, 200);
  grdDestino = grade("grdDestino", TabConversao, &DS_Destino,
                     {{"SEQUENCIAL_CONVERSAO", "Conversão", 80}, {"SEQUENCIAL_TITULO_DESTINO", "Chave", 80},
                      {"NUMERO_TITULO", "Número", 120}, {"DATA_EMISSAO", "Emissão", 90},
                      {"DATA_VENCIMENTO", "Vencimento", 90}, {"VALOR", "Valor", 100}, {"DATA_BAIXA", "Baixa", 90},
                      {"NUMERO_TITULO_BANCO", "Nº Título Banco", 120}});
  grdDestino->SetBounds(4, 154, 990, 112);

  // Credit bureau: the item's titles and its slip.
  rotulo("lblOrigemSerasa", "Títulos do Comunicado", 4, 4, TabSerasa, 200);
  grdOrigemSerasa = grade("grdOrigemSerasa", TabSerasa, &DS_OrigemSerasa,
                          {{"CODIGO_EMPRESA", "Empresa", 60}, {"CHAVE", "Chave", 80}, {"MOEDA", "Moeda", 90},
                           {"CODIGO_ESPECIE", "Espécie", 60}, {"NUMERO_TITULO", "Número", 120},
                           {"DATA_VENCIMENTO", "Vencimento", 90}, {"VALOR", "Valor", 100}});
  grdOrigemSerasa->SetBounds(4, 20, 990, 112);
  rotulo("lblBoletoSerasa", "Boleto", 4, 138, TabSerasa, 200);
  grdBoletoSerasa = grade("grdBoletoSerasa", TabSerasa, &DS_BoletoSerasa,
                          {{"NUMERO_REMESSA", "Remessa", 70}, {"ID_SERASA_PEFIN_ITEM", "Item", 60},
                           {"NUMERO_TITULO", "Número", 110}, {"NUMERO_TITULO_BANCO", "Nº Título Banco", 110},
                           {"DATA_EMISSAO", "Emissão", 85}, {"DATA_VENCIMENTO", "Vencimento", 85},
                           {"DATA_BASE", "Data Base", 85}, {"VALOR_BOLETO", "Valor Boleto", 95},
                           {"DATA_FECHAMENTO", "Fechamento", 85}, {"USUARIO_FECHAMENTO", "Usuário", 90},
                           {"NOME_ARQUIVO", "Arquivo", 140}});
  grdBoletoSerasa->SetBounds(4, 154, 880, 112);
  btnVisualizaBoletoSerasa = new ui::Button(this, "btnVisualizaBoletoSerasa", TabSerasa);
  btnVisualizaBoletoSerasa->SetCaption("Visualiza");
  btnVisualizaBoletoSerasa->SetBounds(892, 154, 100, 25);
  // Stays disabled until EntraAbaHistorico has found a slip row for the title.
  btnVisualizaBoletoSerasa->SetEnabled(false);
  btnVisualizaBoletoSerasa->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick);

  // Gain or loss.
  rotulo("lblDataLucroPerda", "Data", 8, 8, TabSheet7, 100);
  // The three editors of this tab are created without fields. EntraAbaHistorico binds them, and
  // fills the index list, the first time the tab is entered.
  DBDateEditLucroPerda = new ui::DBDateEdit(this, "DBDateEditLucroPerda", TabSheet7);
  DBDateEditLucroPerda->SetBounds(8, 24, 96, 21);
  rotulo("lblIndiceLucroPerda", "Índice", 120, 8, TabSheet7, 100);
  DBLookupIndiceLucroPerda = new ui::DBLookupComboBox(this, "DBLookupIndiceLucroPerda", TabSheet7);
  DBLookupIndiceLucroPerda->SetBounds(120, 24, 200, 21);
  rotulo("lblValorLucroPerda", "Valor", 336, 8, TabSheet7, 100);
  DBEditValorLucroPerda = new ui::DBEdit(this, "DBEditValorLucroPerda", TabSheet7);
  DBEditValorLucroPerda->SetBounds(336, 24, 120, 21);
  // Leaving the index box makes the program work out the amount for the index chosen.
  DBLookupIndiceLucroPerda->OnExit =
      ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBLookupIndiceLucroPerdaExit);

  // Commission: the titles it moved to, then the agents' rows.
  pnlComissaoTransferida = new ui::Panel(this, "pnlComissaoTransferida", TabSheet8);
  pnlComissaoTransferida->SetAlign(ui::Align::Top);
  // Height 0 keeps the panel out of sight while leaving it in the layout. EntraAbaHistorico opens
  // it to the whole tab and RecolheComissaoTransferida folds it again.
  pnlComissaoTransferida->SetHeight(0);
  lblComissaoTransferida = new ui::Label(this, "lblComissaoTransferida", pnlComissaoTransferida);
  lblComissaoTransferida->SetBounds(8, 4, 900, 80);
  lblComissaoTransferida->SetWordWrap(true);
  lblComissaoTransferida->SetAlignment(Qt::AlignLeft | Qt::AlignTop);
  grdComissao = grade(
      "grdComissao", TabSheet8, &DS_Comissao,
      {{"ID_CONTA_CORRENTE_AGENTE", "Conta Corrente Agente", 80}, {"CODIGO_EMPRESA", "Empresa", 60},
       {"DATA_CRIACAO", "Criação", 85}, {"DATA_LIBERACAO", "Liberação", 85}, {"STATUS", "Status", 80},
       {"CODIGO_REPRESENTANTE", "Agente", 60}, {"RAZAO_SOCIAL", "Razão Social", 160},
       {"CODIGO_ESPECIE_COMISSAO", "Cód. Especie Comissão", 60},
       {"DESCRICAO_ESPECIE_COMISSAO", "Descrição Espec. Comissão", 140}, {"DOCUMENTO", "Documento", 90},
       {"VALOR_BASE", "Valor Base", 90}, {"ALIQUOTA", "Aliquota", 60}, {"VALOR_COMISSAO", "Comissão", 90},
       {"ID_TIPO_COMISSAO", "Tipo Comissão", 60}, {"DESCRICAO_TIPO_COMISSAO", "Descrição Tipo Comissão", 140},
       {"OPERACAO", "Operação", 60}, {"SEQUENCIAL_PEDIDO", "Pedido", 70},
       {"CODIGO_INSTRUCAO_COBRANCA", "Cód. Instrução", 60}, {"DESCRICAO_INSTRUCAO", "Descrição Instrução", 140},
       {"NUMERO_TITULO_PAGAR", "Titulo Pagar", 90}, {"DATA_EMISSAO_TITULO_PAGAR", "Emissão Titulo Pagar", 85},
       {"DATA_VENCIMENTO_TITULO_PAGAR", "Vencimento Titulo Pagar", 85}});
  grdComissao->SetAlign(ui::Align::Client);

  // Cancelled settlements.
  grdHistCancelamentoBaixa =
      grade("grdHistCancelamentoBaixa", TabSheet9, &DS_HistCancelamentoBaixa,
            {{"SEQUENCIAL_TITULO_RECEBER", "Título", 80}, {"DATA_CANCELAMENTO", "Cancelamento", 130},
             {"USUARIO_CANCELAMENTO", "Usuário", 120}, {"DATA_BAIXA", "Baixa", 130}, {"VALOR", "Valor", 110}});
  // The title's key is the same on every row, so its column is hidden. It is found by the name
  // that the grid builder gave it; if the grid or the field is renamed, the lookup returns null
  // and the column simply stays visible.
  if (auto* c = dynamic_cast<ui::GridColumn*>(FindComponent("grdHistCancelamentoBaixaSEQUENCIAL_TITULO_RECEBER")))
    c->SetVisible(false);
  grdHistCancelamentoBaixa->SetAlign(ui::Align::Client);
}

// Loads the tab that is now active, for the title's current key. Queries are closed before their
// parameters change and then opened again, so entering a tab rereads its data and a change of
// title does not leave the old rows behind. A page not named here is left alone.
void TF_Titulo_Receber_Novo_Detalhe::EntraAbaHistorico() {
  ui::TabSheet* aba = PageControl1->ActivePage();
  db::Query& t = T();
  const db::Value chave = t.FieldByName("CHAVE").Value();
  if (aba == TabConversao) {
    Q_Conversao.Close();
    Q_Conversao.ParamByName("SEQUENCIAL").SetValue(chave);
    Q_Conversao.Open();
    // List 50 is emptied first, otherwise conversions of the title seen before would still be
    // picked up by kOrigem.
    LimpaClausulaIn(50);
    // With conversions 12 and 30, both go into list 50 and ultima ends at 30: the upper grid shows
    // the origins of both, the lower one only the titles created by 30. With no conversion the
    // list stays empty and ultima stays 0, so the upper grid is empty and the lower query asks for
    // conversion 0.
    double ultima = 0;
    for (Q_Conversao.First(); !Q_Conversao.Eof(); Q_Conversao.Next()) {
      ultima = Q_Conversao.FieldByName("SEQUENCIAL_CONVERSAO").AsFloat();
      InsereClausulaIn(50, TVariant::Float(ultima));
    }
    // Opened only after the loop, because its text reads the list that the loop fills.
    Q_Origem.Close();
    Q_Origem.Open();
    Q_Destino.Close();
    Q_Destino.ParamByName("SEQUENCIAL_CONVERSAO").SetAsFloat(ultima);
    Q_Destino.Open();
  } else if (aba == TabSerasa) {
    // Both texts embed kItemDoTitulo, so the one parameter name serves the two queries.
    for (db::Query* q : {&Q_OrigemSerasa, &Q_BoletoSerasa}) {
      q->Close();
      q->ParamByName("SEQUENCIAL").SetValue(chave);
      q->Open();
    }
    btnVisualizaBoletoSerasa->SetEnabled(!Q_BoletoSerasa.IsEmpty());
  } else if (aba == TabSheet8) {
    Q_Comissao.Close();
    Q_Comissao.ParamByName("CHAVE").SetValue(chave);
    Q_Comissao.Open();
    Q_Comissao_Transferida.Close();
    Q_Comissao_Transferida.ParamByName("p_sequencial_titulo_origem").SetValue(chave);
    Q_Comissao_Transferida.Open();
    std::string texto;
    // Adds one line per title that received the commission: number "1234" with key 981 gives
    // "1234, chave 981" and a line end. The text stays empty when the query has no rows, and that
    // decides between the two layouts below.
    for (Q_Comissao_Transferida.First(); !Q_Comissao_Transferida.Eof(); Q_Comissao_Transferida.Next())
      texto += Q_Comissao_Transferida.FieldByName("NUMERO_TITULO").AsString() + ", chave " +
               Q_Comissao_Transferida.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString() + "\r";
    // A moved commission: the panel fills the tab over the agents' rows.
    if (texto.empty()) {
      // The panel may still be open from a title viewed before, so it is folded each time and not
      // just left as it is.
      RecolheComissaoTransferida();
    } else {
      lblComissaoTransferida->SetCaption("Comissão transferida para o(s) Título(s)\r" + texto);
      pnlComissaoTransferida->SetAlign(ui::Align::Client);
      // Panel and grid now both claim the whole tab, so the panel has to be raised to lie in front
      // of the grid.
      pnlComissaoTransferida->Widget()->raise();
      TabSheet8->Realign();
    }
  } else if (aba == TabSheet9) {
    Q_HistCancelamentoBaixa.Close();
    Q_HistCancelamentoBaixa.ParamByName("CHAVE").SetValue(chave);
    Q_HistCancelamentoBaixa.Open();
  } else if (aba == TabSheet4) {
    // FindField tolerates a title query without this column. A missing field, a NULL or a value
    // other than 1 all leave the box unticked.
    const db::Field* f = t.FindField("RETORNADO_CARTEIRA_COBRANC");
    dbckbTitRetornaCartCobranca->SetChecked(f && !f->IsNull() && f->AsFloat() == 1);
  } else if (aba == TabSheet7) {
    // An empty list is the sign that the editors have not been set up yet. Later entries skip this
    // block, keeping the list and the bindings; the fields follow the current title through the
    // data source.
    if (DBLookupIndiceLucroPerda->List().empty()) {
      std::vector<ui::DBLookupComboBox::Entry> lista;
      auto q = AbreConsulta("SELECT CODIGO_INDICE, DESCRICAO FROM TALVO_FIN.INDICE ORDER BY CODIGO_INDICE");
      for (q->First(); !q->Eof(); q->Next()) lista.push_back({q->Fields(0).AsString(), Texto(q->Fields(1).Value())});
      DBLookupIndiceLucroPerda->SetList(lista);
      // The editors write into the list's own title data, not into a copy held by the dialog.
      db::DataSource* ds = &Lista()->DS_Titulo_Receber;
      DBLookupIndiceLucroPerda->SetField(ui::BindField(ds, "CODIGO_INDICE_LUCRO_PERDA"));
      DBDateEditLucroPerda->SetField(ui::BindField(ds, "DATA_LUCRO_PERDA"));
      DBEditValorLucroPerda->SetField(ui::BindField(ds, "VALOR_LUCRO_PERDA"));
    }
  }
}

// Undoes all that EntraAbaHistorico does to show the moved commission: the text, the alignment and
// the height. The final Realign gives the tab back to the agents' grid.
void TF_Titulo_Receber_Novo_Detalhe::RecolheComissaoTransferida() {
  lblComissaoTransferida->SetCaption("");
  pnlComissaoTransferida->SetAlign(ui::Align::Top);
  pnlComissaoTransferida->SetHeight(0);
  TabSheet8->Realign();
}

// Proposes the gain or loss amount: the balance open at the due date times the value of the chosen
// index on that date. An open balance of 1,000.00 and an index value of 5.25 give 5,250.00. The
// result replaces whatever the amount field held.
void TF_Titulo_Receber_Novo_Detalhe::DBLookupIndiceLucroPerdaExit(ui::Component*) {
  db::Query& t = T();
  // Without an index there is nothing to convert by, so the amount is left as it stands.
  if (t.FieldByName("CODIGO_INDICE_LUCRO_PERDA").IsNull()) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG #4050*/ TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO)"
      " * TALVO_FIN.VALOR_INDICE(:INDICE, T.DATA_VENCIMENTO) VALOR"
      "  FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE");
  q.ParamByName("INDICE").SetValue(t.FieldByName("CODIGO_INDICE_LUCRO_PERDA").Value());
  q.ParamByName("CHAVE").SetValue(t.FieldByName("CHAVE").Value());
  q.Open();
  // No row means that the key is not in TITULO_RECEBER; the amount then stays untouched and the
  // record is not put into edit.
  if (q.IsEmpty()) return;
  // Edit is called only from Browse, so a change or insertion already under way is carried on. The
  // new amount stays pending in the record, since nothing is posted here.
  if (t.State() == db::DataSetState::Browse) t.Edit();
  t.FieldByName("VALOR_LUCRO_PERDA").SetValue(q.FieldByName("VALOR").Value());
}

// Shows the slip of the bureau item. PKG_SERASA_PEFIN_ITEM returns a title, the slip form runs
// with that title's key in list 10, and then the title and the item's link to it are removed
// again. The order matters: the title must exist while the form runs.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick(ui::Component*) {
  // The handler repeats the button's own condition, so a call that does not come from a click
  // cannot get past it without a slip row.
  if (!btnVisualizaBoletoSerasa->Enabled() || Q_BoletoSerasa.IsEmpty()) return;
  // Either mark is enough to count as closed: the refusal needs both a NULL date and a user that
  // is NULL or only blanks.
  if (Q_BoletoSerasa.FieldByName("DATA_FECHAMENTO").IsNull() &&
      Trim(Texto(Q_BoletoSerasa.FieldByName("USUARIO_FECHAMENTO").Value())).empty()) {
    ui::MessageDlg("Atenção! Não é possivel visualizar o boleto pois a remessa " +
                       Texto(Q_BoletoSerasa.FieldByName("NUMERO_REMESSA").Value()) +
                       " ainda não foi fechada. Por favor, verifique!",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // Item and base date are taken now because the query is closed and reopened below, before the
  // slip is made.
  const db::Value item = Q_BoletoSerasa.FieldByName("ID_SERASA_PEFIN_ITEM").Value();
  const double dataBase = Q_BoletoSerasa.FieldByName("DATA_BASE").AsFloat();
  const double empresa = T().FieldByName("CODIGO_EMPRESA").AsFloat();
  db::Database& base = DataModule_Library->Database1;
  db::Connection& c = base.Session();
  // The temporary title, the stored slip and the cleared link stand or fall
  // together: a failure anywhere leaves neither a stray title nor a half slip.
  if (!base.InTransaction()) base.StartTransaction();
  try {
    // The first parameter is the output: it goes in as NULL and receives the key of the generated
    // title.
    db::Params p{{"SEQUENCIAL_TITULO_GERADO", db::Value()}, {"ID", item}};
    c.Execute(
        "BEGIN :SEQUENCIAL_TITULO_GERADO := TALVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:ID); END;", p);
    db::Value gerado;
    // The output value is looked up by name, whatever its letter case, so neither its position nor
    // the spelling of the returned name matters.
    for (const db::Param& x : p)
      if (QString::fromStdString(x.name).compare("SEQUENCIAL_TITULO_GERADO", Qt::CaseInsensitive) == 0) gerado = x.value;
    // Read again inside the transaction, so that the grid shows the item as the package call left
    // it.
    Q_BoletoSerasa.Close();
    Q_BoletoSerasa.Open();
    // List 10 must hold the generated title and nothing else when the slip form starts, so it is
    // emptied before the key goes in.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, TVariant::Float(gerado.AsFloat()));
    // A failure in the slip form arrives here as an exception and jumps to the rollback, skipping
    // the deletion and the commit.
    GeraBoletoSerasa(item.AsFloat(), empresa, dataBase);
    c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", gerado}});
    c.ExecuteWith("UPDATE TALVO_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :i",
                  {{"i", item}});
    base.Commit();
  } catch (...) {
    // Tested first because the transaction may already have ended by the time the error arrives.
    if (base.InTransaction()) base.Rollback();
    // The grid may be showing values that the rollback has just undone, so it is read again before
    // the error goes on to the caller.
    Q_BoletoSerasa.Close();
    Q_BoletoSerasa.Open();
    throw;
  }
  // Read once more after the commit, so that the row no longer carries the key of the deleted
  // title.
  Q_BoletoSerasa.Close();
  Q_BoletoSerasa.Open();
}

// Repaints every database text of the dialog that has a field, not just those of the query that
// called it. Texts still waiting for LegendasHistorico to bind them are passed over.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaTextos() {
  for (ui::Component* c : Components())
    if (auto* x = dynamic_cast<ui::DBText*>(c); x && x->Field()) x->Refresh();
}

// Prepares the receipt totals for the title: binds the texts left open by CriaAbasHistorico,
// decides whether the foreign panels appear, adds the currency signs to the captions and fits the
// panel to its lines. Q_Moedas must already be open, as its currency codes are read here.
void TF_Titulo_Receber_Novo_Detalhe::LegendasHistorico() {
  db::Query& t = T();
  // Pairs the component names given in CriaAbasHistorico with fields of the title. A name that
  // differs on either side is not found and is skipped without an error.
  const std::pair<const char*, const char*> campos[] = {
      {"DBTextOriginal", "VALOR_CONVERTIDO"},          {"DBTextEmAberto", "VALOR_ABERTO"},
      {"DBTextAtualizado", "VALOR_ATUALIZADO"},        {"DBTextCifraTitulo", "CIFRA"},
      {"DBTextOriginalDolar", "VALOR_TOTAL_CONVERTIDO"}, {"DBTextAbertoDolar", "VALOR_ABERTO_DOLAR"},
      {"DBTextAtualizadoDolar", "VALOR_ATUALIZADO_DOLAR"}, {"DBTextCotacaoHoje", "COTACAO_HOJE"},
      {"DBTextValorCambio", "VALOR_CAMBIO"}};
  for (const auto& [nome, campo] : campos) {
    // CIFRA is a currency sign and not an amount, so it gets no number format.
    if (db::Field* f = t.FindField(campo); f && std::string(campo) != "CIFRA") {
      // A format that the field already has is respected. The edit format follows it because these
      // texts display the edit text.
      if (f->DisplayFormat.empty()) f->DisplayFormat = ",0.00";
      f->EditFormat = f->DisplayFormat;
    }
    // Binding happens only while the text has no field, so later calls leave it as it is; the
    // refresh below then shows the new values and formats.
    if (auto* x = dynamic_cast<ui::DBText*>(FindComponent(nome)); x && !x->Field())
      x->SetField(ui::BindField(&Lista()->DS_Titulo_Receber, campo));
  }
  AtualizaTextos();
  const std::string nacional = Texto(Q_Moedas.FieldByName("MOEDA_NACIONAL").Value());
  // Codes are compared as text. A title without an index counts as national, so the foreign and
  // the rate panels stay hidden for it.
  const bool estrangeira = !t.FieldByName("CODIGO_INDICE").IsNull() && t.FieldByName("CODIGO_INDICE").AsString() != nacional;
  db::Query q(&DataModule_Library->Database1);
  // MAX makes each inner query return exactly one value, NULL when no index matches the code, so a
  // missing currency does not remove the configuration row.
  q.SQL().SetText(
      "SELECT /*PRG #4050*/ (SELECT MAX(I.CIFRA) FROM TALVO_FIN.INDICE I WHERE I.CODIGO_INDICE = CF.MOEDA_NACIONAL) CIFRA_NACIONAL,"
      " (SELECT MAX(I.CIFRA) FROM TALVO_FIN.INDICE I WHERE I.CODIGO_INDICE = CF.MOEDA_ESTRANGEIRA1) CIFRA_ESTRANGEIRA1,"
      " (SELECT MAX(I.CIFRA) FROM TALVO_FIN.INDICE I WHERE I.CODIGO_INDICE = CF.MOEDA_ESTRANGEIRA2) CIFRA_ESTRANGEIRA2,"
      " CF.MOEDA_ESTRANGEIRA1, NVL(CF.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL,"
      " (SELECT MAX(I.CIFRA) FROM TALVO_FIN.INDICE I WHERE I.CODIGO_INDICE = :moeda_internacional1) CIFRA_INTERNACIONAL1,"
      " (SELECT MAX(I.CIFRA) FROM TALVO_FIN.INDICE I WHERE I.CODIGO_INDICE = :moeda_internacional2) CIFRA_INTERNACIONAL2"
      "  FROM TALVO.CONFIG_TALVO CF");
  // Kept in variables because they serve twice: as parameters for the signs and, further down, as
  // NULL tests that choose the lines.
  const db::Value i1 = Q_Moedas.FieldByName("MOEDA_INTERNACIONAL1").Value();
  const db::Value i2 = Q_Moedas.FieldByName("MOEDA_INTERNACIONAL2").Value();
  q.ParamByName("moeda_internacional1").SetValue(i1);
  q.ParamByName("moeda_internacional2").SetValue(i2);
  q.Open();
  pnlMoedaEstrangeira->SetVisible(estrangeira);
  pnlCotacao->SetVisible(estrangeira);
  int linhas = 0;
  // Without a configuration row there are no signs to show, so both optional lines go and the
  // national caption keeps its text.
  if (q.IsEmpty()) {
    lblLiquidadoE1->SetVisible(false);
    lblLiquidadoE2->SetVisible(false);
  } else {
    lblMoedaNacional->SetCaption(lblMoedaNacional->Caption() + " (" + Texto(q.FieldByName("CIFRA_NACIONAL").Value()) + ") ");
    const bool internacionais = !i1.IsNull();
    const int conta = static_cast<int>(q.FieldByName("CONTA_MOEDA_INTERNACIONAL").AsInteger());
    auto acrescenta = [](ui::Label* l, const std::string& cifra) { l->SetCaption(l->Caption() + " (" + cifra + ") "); };
    // Nothing is configured: no first foreign currency, CONTA_MOEDA_INTERNACIONAL at 0 and no
    // first international currency. Only the national line of receipts remains.
    if (Texto(q.FieldByName("MOEDA_ESTRANGEIRA1").Value()).empty() && conta == 0 && !internacionais) {
      lblLiquidadoE1->SetVisible(false);
      lblLiquidadoE2->SetVisible(false);
    } else if (conta != 1 && !internacionais) {
      lblLiquidadoE1->SetVisible(true);
      lblLiquidadoE2->SetVisible(true);
      acrescenta(lblLiquidadoE1, Texto(q.FieldByName("CIFRA_ESTRANGEIRA1").Value()));
      acrescenta(lblLiquidadoE2, Texto(q.FieldByName("CIFRA_ESTRANGEIRA2").Value()));
    } else {
      // Reached when the first international currency is set or CONTA_MOEDA_INTERNACIONAL is 1.
      // Each line now depends on its own currency: with the first set and the second NULL, only E1
      // shows. With the account flag at 1 and both NULL, neither does.
      lblLiquidadoE1->SetVisible(internacionais);
      lblLiquidadoE2->SetVisible(!i2.IsNull());
      if (internacionais) acrescenta(lblLiquidadoE1, Texto(q.FieldByName("CIFRA_INTERNACIONAL1").Value()));
      if (!i2.IsNull()) acrescenta(lblLiquidadoE2, Texto(q.FieldByName("CIFRA_INTERNACIONAL2").Value()));
    }
  }
  // The panel takes the height of the lines shown.
  linhas = 4 + (lblLiquidadoE1->Visible() ? 1 : 0) + (lblLiquidadoE2->Visible() ? 1 : 0);
  pnlTotais->SetHeight(22 + linhas * 18 + 4);
}
