// TF_Faturamento_Detalhe_Romaneio in freight mode: the "Frete" tab, the
// per-order freight grids, calculating, closing and reopening the freight, the
// change of the automatic freight with a confirmed login, and the ICMS withheld
// on the freight of interstate orders.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "foundation/LibraryApplication.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

// Null reads as an empty string, so the callers compare text without a null test of their own.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Null reads as 0 here, so a caller for whom the two differ must test IsNull itself.
// HabilitaBotoesFrete and RecalculaFreteRomaneio do so for the freight modality, where 0 is a real
// code and null means none was chosen.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Reads one column of the current row as a number. A closed query, an empty result, an absent
// column and a null all give 0, so the permission and parameter tests below read as "no" instead
// of raising. The price is that a misspelt column name also reads 0, with no error.
double Campo(db::Query& q, const char* campo) {
  if (!q.Active() || q.IsEmpty()) return 0;
  const db::Field* f = q.FindField(campo);
  return f ? Numero(f->Value()) : 0;
}
// Text counterpart of Campo: a closed or empty query, an absent column and a null all give an
// empty string.
std::string CampoTexto(db::Query& q, const char* campo) {
  if (!q.Active() || q.IsEmpty()) return {};
  const db::Field* f = q.FindField(campo);
  return f ? Texto(f->Value()) : std::string();
}

// True for a row being changed or newly inserted. Some methods below test for Edit alone, which
// leaves out a load list that is still being inserted, so the two tests are not interchangeable.
bool Editando(db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

const QColor kJanela(Qt::white);
const QColor kFaceBotao(240, 240, 240);
const QColor kMenu(240, 240, 240);

// Gross weight of an order's items: the weighed gross weight, else the
// quantity to bill plus, except bone-in meat, that quantity times the unit's
// packaging weights.
const char* const kPesoBrutoItem =
    "NVL(IP.QUANTIDADE_PESO_BRUTO, NVL(IP.QUANTIDADE_FATURAR, 0)"
    " + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0"
    "        ELSE NVL(IP.QUANTIDADE_FATURAR, 0) * (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0)"
    "             + NVL(EB.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0)) END)";

std::string PesoBrutoPedido(const char* pedido) {
  return std::string("(SELECT NVL(SUM(") + kPesoBrutoItem +
         "), 0) FROM TALVO_VEN.ITEM_PEDIDO IP"
         "   LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
         "   LEFT JOIN TALVO_VEN.EMBALAGEM EB ON EB.ID_EMBALAGEM = PR.ID_EMBALAGEM"
         "  WHERE IP.SEQUENCIAL_PEDIDO = " +
         pedido + ")";
}

// The orders of the load list with client, freight and retention columns.
std::string SqlPedidosFrete() {
  // The left joins keep an order in the list when its client, company or vehicle is absent;
  // without a vehicle the capacity is 0. An order is interstate when the states of client and
  // company differ. Two empty states count as equal, one empty state as different. A null
  // RATEIO_FRETE counts as 1.
  return "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL NOME_CLIENTE, C.CIDADE, C.UF, R.FRETE,"
         "       P.VALOR_FRETE, P.VALOR_FRETE_PAGAR, NVL(P.RATEIO_FRETE, 1) RATEIO_FRETE,"
         "       NVL(P.COBRAR_FRETE_VENDA, 0) HABILITA_FRETE_CLIENTE, NVL(P.DESPESA_ADICIONAL, 0) DESPESA_ADICIONAL,"
         "       NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA, " +
         PesoBrutoPedido("P.SEQUENCIAL_PEDIDO") +
         " PESO_BRUTO, P.SEQUENCIAL_CATEGORIA_PEDIDO,"
         "       CASE WHEN NVL(C.UF, ' ') <> NVL(E.UF, ' ') THEN 1 ELSE 0 END PEDIDO_INTERESTADUAL,"
         "       P.FRETE_VALOR_SERVICO_RETENCAO, P.FRETE_BASE_ICMS_RETENCAO, P.FRETE_ALIQUOTA_ICMS_RETENCAO,"
         "       P.FRETE_VALOR_ICMS_RETENCAO, P.FRETE_CFOP_RETENCAO"
         "  FROM TALVO_VEN.PEDIDO P"
         "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
         "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
         "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
         "  LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"
         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";
}

std::string SqlPedidoFrete() {
  // Wraps the order list so that window sums put the load's totals on each row, which lets the
  // code read a total from whichever row is current. FRETE_PEDIDO spreads rate times capacity over
  // the orders by weight, or charges real weight once the load exceeds the capacity. At 0.10 per
  // kg and capacity 10000, a 2000 kg order in an 8000 kg load gets 0.10 * 10000 / 8000 * 2000 =
  // 250; in a 12000 kg load it gets 200. Its additional expense is added on top. The zero-weight
  // case comes first and keeps the division from meeting a zero total.
  return "SELECT /*PRG# 4407*/ X.*,"
         "       SUM(X.PESO_BRUTO) OVER () PESO_BRUTO_TOTAL,"
         "       SUM(X.DESPESA_ADICIONAL) OVER () DESPESA_ADICIONAL_TOTAL,"
         "       SUM(NVL(X.VALOR_FRETE_PAGAR, 0)) OVER () TOTAL_FRETE_PAGAR,"
         "       MAX(X.HABILITA_FRETE_CLIENTE) OVER () COBRAR_FRETE_VENDA,"
         "       SUM(X.PEDIDO_INTERESTADUAL) OVER () POSSUI_PEDIDO_INTERESTADUAL,"
         "       NVL(X.VALOR_FRETE, 0) * X.CAPACIDADE_CARGA TOTAL_FRETE_ROMANEIO,"
         "       ROUND(CASE WHEN X.PESO_BRUTO = 0 THEN 0"
         "                  WHEN SUM(X.PESO_BRUTO) OVER () > X.CAPACIDADE_CARGA"
         "                    THEN NVL(X.VALOR_FRETE, 0) * X.PESO_BRUTO + X.DESPESA_ADICIONAL"
         "                  ELSE ROUND(NVL(X.VALOR_FRETE, 0) * X.CAPACIDADE_CARGA / SUM(X.PESO_BRUTO) OVER ()"
         "                             * X.PESO_BRUTO + X.DESPESA_ADICIONAL, 2) END, 2) FRETE_PEDIDO"
         "  FROM (" +
         SqlPedidosFrete() + ") X ORDER BY X.SEQUENCIAL_PEDIDO";
}

std::string SqlFretePedidoAutomatico() {
  // Same order list and window technique as SqlPedidoFrete, with the totals the automatic grid
  // needs. QUANTIDADE_PEDIDO counts the orders and later decides whether the delivery fee applies.
  return "SELECT /*PRG# 4407*/ X.*,"
         "       COUNT(*) OVER () QUANTIDADE_PEDIDO,"
         "       SUM(X.PESO_BRUTO) OVER () PESO_BRUTO_TOTAL,"
         "       SUM(NVL(X.VALOR_FRETE, 0)) OVER () VALOR_FRETE_TOTAL,"
         "       SUM(NVL(X.VALOR_FRETE_PAGAR, 0)) OVER () VALOR_FRETE_PAGAR_TOTAL,"
         "       MAX(X.HABILITA_FRETE_CLIENTE) OVER () COBRAR_FRETE_VENDA,"
         "       SUM(X.PEDIDO_INTERESTADUAL) OVER () POSSUI_FORA_ESTADO"
         "  FROM (" +
         SqlPedidosFrete() + ") X ORDER BY X.SEQUENCIAL_PEDIDO";
}

// One branch of the price-table box. 'calculo' chooses the carrier's
// calculation column, 'condicao' which load lists it serves, 'setor' how the
// table's sector is matched; km-band tables read the band of the distance. The
// columns one kind of branch leaves empty are typed NULLs, as a union needs.
std::string RamoTabelaPreco(bool faixaKm, const char* calculo, const char* condicao, bool setorDoRomaneio) {
  // Tables by km band carry the sector on the band view, the others on the table's item, hence the
  // two aliases.
  const std::string setorItem = faixaKm ? "V.ID_SETOR_ENTREGA" : "I.ID_SETOR_ENTREGA";
  // With setorDoRomaneio the table's sector must be the load list's own. Otherwise it is enough
  // that one order matches, taken from this load list or from those that name it as their master;
  // the sector of the order's load list goes before the client's.
  const std::string setor =
      setorDoRomaneio
          ? setorItem + " = R.ID_SETOR_ENTREGA"
          : "EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO PX"
            "          JOIN TALVO_VEN.ROMANEIO RX ON RX.SEQUENCIAL_ROMANEIO = PX.SEQUENCIAL_ROMANEIO"
            "          LEFT JOIN TALVO_FIN.CLIENTE CX ON CX.CODIGO_CLIENTE = PX.CODIGO_CLIENTE"
            "         WHERE (RX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO OR RX.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)"
            "           AND NVL(RX.ID_SETOR_ENTREGA, CX.ID_SETOR_ENTREGA) = " +
                setorItem + ")";
  // These columns are common to both kinds of branch. The rest follows in the same number and
  // order in both, since UNION ALL matches columns by position and takes the names from the first
  // branch.
  std::string sql =
      "SELECT D.ID_PRECO_FRETE_DESTINO, D.DESCRICAO, R.SEQUENCIAL_ROMANEIO, R.CODIGO_VEICULO,"
      "       NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA, TF2.CAPACIDADE_KG, TF2.DESCRICAO DESCRICAO_FROTA,";
  // The filter on TIPO_CALCULO_FRETE (1 here, 0 or null in the other arm) puts a table in one kind
  // of branch, not both. In the other arm a 'K' item takes its price from the band that holds the
  // load's weight, and MAX settles overlapping bands; with no band the price is null.
  if (faixaKm)
    sql +=
        " 'V' TIPO_VALOR, V.VALOR_TARIFA VALOR, TO_NUMBER(NULL) PESO_MAXIMO, TO_NUMBER(NULL) FAIXA_KM_INICIAL,"
        " TO_NUMBER(NULL) FATOR, NULL TIPO, TO_NUMBER(NULL) VALOR_BONUS_KM, TO_NUMBER(NULL) VALOR_BONUS_KM_PESO,"
        " V.DISTANCIA_KM_VIAGEM, V.VALOR_KM"
        "  FROM TALVO_VEN.ROMANEIO R"
        "  JOIN TALVO_VEN.TRANSPORTADORA_FRETE_VENDA TF"
        "    ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
        "  JOIN TALVO_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = TF." +
        std::string(calculo) +
        "  JOIN TALVO_VEN.PRECO_FRETE_DESTINO D ON D.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO"
        "  JOIN TALVO_VEN.V_FRETE_DESTINO_FAIXA_KM V ON V.ID_PRECO_FRETE_DESTINO = D.ID_PRECO_FRETE_DESTINO"
        "  LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"
        "  LEFT JOIN TALVO_FRO.TIPO_FROTA TF2 ON TF2.CODIGO_TIPO = EQ.CODIGO_TIPO"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(D.TIPO_CALCULO_FRETE, 0) = 1"
        "   AND (V.TIPO_FROTA IS NULL OR V.TIPO_FROTA = EQ.CODIGO_TIPO)"
        "   AND :DISTANCIA_KM BETWEEN NVL(V.DISTANCIA_INICIAL, 0) AND NVL(V.DISTANCIA_KM_VIAGEM, 0)";
  else
    sql +=
        " I.TIPO_VALOR,"
        " CASE WHEN I.TIPO_VALOR = 'K' THEN"
        "        (SELECT MAX(K.VALOR) FROM TALVO_VEN.PRECO_FRETE_FAIXA_KG K"
        "          WHERE K.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM"
        "            AND (SELECT NVL(SUM(NVL(IPL.QUANTIDADE_PESO, IPL.QUANTIDADE_FATURAR)), 0)"
        "                   FROM TALVO_VEN.ITEM_PEDIDO IPL JOIN TALVO_VEN.PEDIDO PL"
        "                     ON PL.SEQUENCIAL_PEDIDO = IPL.SEQUENCIAL_PEDIDO"
        "                  WHERE PL.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"
        "                BETWEEN NVL(K.FAIXA_KG_INICIAL, 0) AND NVL(K.FAIXA_KG_FINAL, 0))"
        "      ELSE F.VALOR END VALOR,"
        " F.PESO_MAXIMO, FK.FAIXA_KM_INICIAL, FK.FATOR, FK.TIPO, FK.VALOR_BONUS_KM, FK.VALOR_BONUS_KM_PESO,"
        " TO_NUMBER(NULL) DISTANCIA_KM_VIAGEM, TO_NUMBER(NULL) VALOR_KM"
        "  FROM TALVO_VEN.ROMANEIO R"
        "  JOIN TALVO_VEN.TRANSPORTADORA_FRETE_VENDA TF"
        "    ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
        "  JOIN TALVO_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = TF." +
        std::string(calculo) +
        "  JOIN TALVO_VEN.PRECO_FRETE_DESTINO D ON D.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO"
        "  JOIN TALVO_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = D.ID_PRECO_FRETE_DESTINO"
        "  LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"
        "  LEFT JOIN TALVO_FRO.TIPO_FROTA TF2 ON TF2.CODIGO_TIPO = EQ.CODIGO_TIPO"
        "  LEFT JOIN TALVO_VEN.PRECO_FRETE_DESTINO_FROTA F"
        "    ON F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM AND F.TIPO_FROTA = EQ.CODIGO_TIPO"
        "  LEFT JOIN TALVO_VEN.PRECO_FRETE_FAIXA_KM FK ON FK.ID_PRECO_FRETE_DESTINO_FROTA = F.ID_PRECO_FRETE_DESTINO_FROTA"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(D.TIPO_CALCULO_FRETE, 0) = 0";
  // Column names and conditions are spliced in as text, so calculo and condicao must stay
  // constants of this code. The load list and the distance travel as parameters.
  return sql + " AND " + condicao + " AND " + setor;
}

std::string SqlTabelaPreco() {
  // This condition excludes both transshipment cases below it, so an ordinary load list matches
  // just the branches that use the carrier's normal calculation.
  const char* semTransbordo = "NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0 AND NVL(R.TRANSBORDO_CARGA, 0) = 0";
  const char* donoTransbordo = "NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 1";
  const char* transbordo = "NVL(R.TRANSBORDO_CARGA, 0) = 1";
  std::string ramos;
  // Two kinds of table times three load-list situations give six branches. The first one generated
  // is not by km band, so its column names serve the whole union.
  for (bool km : {false, true}) {
    if (!ramos.empty()) ramos += " UNION ALL ";
    ramos += RamoTabelaPreco(km, "ID_CALCULO_FRETE", semTransbordo, false) + " UNION ALL " +
             RamoTabelaPreco(km, "ID_CALCULO_TRANSBORDO", donoTransbordo, true) + " UNION ALL " +
             RamoTabelaPreco(km, "ID_CALCULO_TRANSBORDO", transbordo, false);
  }
  // The bonuses are worked out one level in and added one level out, because a select cannot use
  // its own column aliases. With a price of 1000, a band starting at km 200, a distance of 350 and
  // a bonus of 1.50 per km, BONUS_KM is 1.50 * 150 = 225. If the load also exceeds PESO_MAXIMO at
  // 0.40 per km, BONUS_PESO is 60 and the total 1285. W is an ungrouped sum, so it yields exactly
  // one row and neither drops nor multiplies the price rows.
  return "SELECT /*PRG# 4407*/ Y.*, Y.VALOR + Y.BONUS_KM + Y.BONUS_PESO VALOR_TOTAL_FRETE FROM ("
         "SELECT X.*, X.ID_PRECO_FRETE_DESTINO || ' - ' || X.DESCRICAO DESCRICAO_TABELA,"
         "       DECODE(X.TIPO_VALOR, 'F', 'Valor Fechado', 'P', 'Peso', 'C', 'Combinado', 'K', 'Faixa Kg',"
         "              'M', 'Faixa Km', 'V', 'Tarifa', 'FB', 'Valor Fechado', X.TIPO_VALOR) DESCRICAO_TIPO_VALOR,"
         "       W.PESO_BRUTO_ROMANEIO,"
         "       CASE WHEN NVL(X.FAIXA_KM_INICIAL, 0) < :DISTANCIA_KM"
         "            THEN NVL(X.VALOR_BONUS_KM, 0) * (:DISTANCIA_KM - NVL(X.FAIXA_KM_INICIAL, 0)) ELSE 0 END BONUS_KM,"
         "       CASE WHEN NVL(X.PESO_MAXIMO, 0) > 0 AND W.PESO_BRUTO_ROMANEIO > X.PESO_MAXIMO"
         "            THEN NVL(X.VALOR_BONUS_KM_PESO, 0) * (:DISTANCIA_KM - NVL(X.FAIXA_KM_INICIAL, 0)) ELSE 0 END BONUS_PESO"
         "  FROM (" +
         ramos +
         ") X,"
         "       (SELECT NVL(SUM(" +
         kPesoBrutoItem +
         "), 0) PESO_BRUTO_ROMANEIO"
         "          FROM TALVO_VEN.ITEM_PEDIDO IP"
         "          JOIN TALVO_VEN.PEDIDO PW ON PW.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
         "          LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
         "          LEFT JOIN TALVO_VEN.EMBALAGEM EB ON EB.ID_EMBALAGEM = PR.ID_EMBALAGEM"
         "         WHERE PW.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) W) Y";
}

// Closes before setting the parameters so that Open runs the query again with the new values.
// Every parameter of the SQL has to be in the list: one left out keeps whatever it held before.
void AbreCom(db::Query& q, const std::vector<std::pair<const char*, db::Value>>& params) {
  q.Close();
  for (const auto& [nome, valor] : params) q.ParamByName(nome).SetValue(valor);
  q.Open();
}

}  // namespace

// --- the order's retention --------------------------------------------------------------------

db::Value TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar) {
  // Works in cents. Rounding to 15 significant digits first removes the noise of binary
  // multiplication, without which an exact half could come out as 1002.4999999999999 and miss the
  // test for halves below.
  const double x = db::RoundSignificant(FAliquota / 100.0 * FBase * 100.0, 15);
  // A base of 100.25 at 10 percent is 1002.5 cents and gives 10.02, while 100.35 is 1003.5 cents
  // and gives 10.04. This relies on the default floating-point rounding mode.
  double r = std::nearbyint(x);  // halves to the even cent
  // Whatever is not an exact half is rounded to the nearest cent in the usual way.
  if (std::fabs(x - std::trunc(x)) != 0.5) r = std::round(x);
  const double valor = r / 100.0;
  // The nature-of-operation code is text: a whole number without decimals.
  const db::Value cfop = FCFOP == std::floor(FCFOP) ? db::Value(static_cast<int64_t>(FCFOP)) : db::Value(FCFOP);
  // Without pGravar the value is just returned. The update goes straight to the order's row and
  // not through Q_PedidoFrete, so an open grid shows the old figures until that query is reopened.
  // The base is stored twice, as tax base and as service value.
  if (pGravar)
    Sessao().ExecuteWith(
        "UPDATE /*PRG# 4407*/ TALVO_VEN.PEDIDO SET FRETE_BASE_ICMS_RETENCAO = :base,"
        " FRETE_ALIQUOTA_ICMS_RETENCAO = :aliquota, FRETE_VALOR_ICMS_RETENCAO = :valor,"
        " FRETE_CFOP_RETENCAO = :cfop, FRETE_VALOR_SERVICO_RETENCAO = :base WHERE SEQUENCIAL_PEDIDO = :pedido",
        {{"base", FBase}, {"aliquota", FAliquota}, {"valor", valor}, {"cfop", cfop}, {"pedido", FSeqPedido}});
  return db::Value(valor);
}

// --- construction -----------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AtualizaFreteRomaneio(const db::Value& soma) {
  // Copies the sum of the orders' freight to the load list. The record has to be in edit or insert
  // state already, which both callers check before calling.
  db::Field& frete = Romaneio().FieldByName("VALOR_FRETE");
  // at the four decimals the freight shows
  const auto casas = [](const db::Value& v) { return std::llround((v.IsNull() ? 0.0 : v.AsFloat()) * 10000); };
  // Comparing whole ten-thousandths avoids writing a difference nobody can see: 1234.56784 and
  // 1234.56779 both become 12345678, and the record is left alone. Null counts as 0, so an empty
  // freight is not replaced by a zero.
  if (casas(frete.Value()) != casas(soma)) frete.SetValue(soma);
}

// Prepares the queries without opening them. ReabreFrete and AtualizaValoresTela open them later
// with their parameters, and the AfterOpen handlers set here run again at each opening.
void TF_Faturamento_Detalhe_Romaneio::MontaConsultasFrete() {
  auto& base = DataModule_Library->Database1;
  for (db::DataSet* ds : std::initializer_list<db::DataSet*>{
           &Q_PedidoFrete, &Q_FretePedidoAutomatico, &Qr_TipoTabelaFrete, &Q_Distancia_km, &Q_ValorFrete,
           &Q_VerificaTipoTabelaFrete, &Q_ValoresTelaAutomatico, &Q_TabelaPreco, &Q_PesoBruto})
    ds->SetDatabase(&base);

  Q_PedidoFrete.SQL().SetText(SqlPedidoFrete());
  for (const char* c : {"VALOR_FRETE", "VALOR_FRETE_PAGAR", "DESPESA_ADICIONAL", "PESO_BRUTO", "PESO_BRUTO_TOTAL",
                        "DESPESA_ADICIONAL_TOTAL", "TOTAL_FRETE_PAGAR", "TOTAL_FRETE_ROMANEIO", "FRETE_PEDIDO",
                        "FRETE_BASE_ICMS_RETENCAO", "FRETE_ALIQUOTA_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO",
                        "CAPACIDADE_CARGA", "RATEIO_FRETE"})
    Q_PedidoFrete.AddField(c, db::FieldType::Float);
  // With cached updates a Post keeps the change in memory; GravaLinhaFrete, called from AfterPost,
  // sends it to the database. The select is a join with computed columns, so the update statement
  // is spelled out below.
  Q_PedidoFrete.SetCachedUpdates(true);
  // The OLD_ parameter takes the key as it was read. VALOR_FRETE_PAGAR is left out, so posting a
  // row cannot change the freight payable to the carrier.
  Upd_PedidoFrete.ModifySQL.SetText(
      "UPDATE /*PRG# 4407*/ TALVO_VEN.PEDIDO SET DESPESA_ADICIONAL = :DESPESA_ADICIONAL,"
      " FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO, FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO,"
      " FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO, FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO,"
      " FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO, VALOR_FRETE = :VALOR_FRETE, RATEIO_FRETE = :RATEIO_FRETE"
      " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
  Q_PedidoFrete.SetUpdateObject(&Upd_PedidoFrete);
  // Orders are neither added nor removed in this grid. Abort stops the operation before the
  // dataset changes, and there is no insert or delete statement to apply anyway.
  Q_PedidoFrete.BeforeInsert = [](db::DataSet&) { ui::Abort(); };
  Q_PedidoFrete.BeforeDelete = [](db::DataSet&) { ui::Abort(); };
  // The two handlers work as a pair: the first keeps the old apportionment flag, the second stores
  // the row and compares the flag with its new value.
  Q_PedidoFrete.BeforePost = [this](db::DataSet& d) { Q_PedidoFreteBeforePost(d); };
  Q_PedidoFrete.AfterPost = [this](db::DataSet& d) { Q_PedidoFreteAfterPost(d); };
  Q_PedidoFrete.AfterOpen = [this](db::DataSet& d) {
    for (const char* c : {"VALOR_FRETE", "TOTAL_FRETE_ROMANEIO"}) d.FieldByName(c).DisplayFormat = "#,###,###,##0.0000";
    for (const char* c : {"VALOR_FRETE_PAGAR", "DESPESA_ADICIONAL", "FRETE_PEDIDO", "TOTAL_FRETE_PAGAR",
                          "FRETE_BASE_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO"})
      d.FieldByName(c).DisplayFormat = "#,###,###,##0.00";
    for (const char* c : {"PESO_BRUTO", "PESO_BRUTO_TOTAL"}) d.FieldByName(c).DisplayFormat = "#,###,###,##0.000";
    d.FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO").DisplayFormat = "#0.00";
    db::Query& r = Romaneio();
    // Opening this query can change the load list on screen: while the freight is open and the
    // record is being edited, the orders' total becomes its VALOR_FRETE. The total is the same on
    // each row, so the first row is enough. A closed freight keeps its value.
    if (!d.IsEmpty() && !FreteFechado() && Editando(r)) AtualizaFreteRomaneio(d.FieldByName("TOTAL_FRETE_PAGAR").Value());
  };

  Q_FretePedidoAutomatico.SQL().SetText(SqlFretePedidoAutomatico());
  for (const char* c : {"VALOR_FRETE", "VALOR_FRETE_PAGAR", "DESPESA_ADICIONAL", "PESO_BRUTO", "PESO_BRUTO_TOTAL",
                        "VALOR_FRETE_TOTAL", "VALOR_FRETE_PAGAR_TOTAL", "RATEIO_FRETE"})
    Q_FretePedidoAutomatico.AddField(c, db::FieldType::Float);
  Q_FretePedidoAutomatico.SetCachedUpdates(true);
  // The automatic grid stores just the client's freight and the apportionment flag; expenses and
  // retention of the order stay untouched.
  Upd_FretePedidoAutomatico.ModifySQL.SetText(
      "UPDATE /*PRG# 4407*/ TALVO_VEN.PEDIDO SET VALOR_FRETE = :VALOR_FRETE, RATEIO_FRETE = :RATEIO_FRETE"
      " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
  Q_FretePedidoAutomatico.SetUpdateObject(&Upd_FretePedidoAutomatico);
  Q_FretePedidoAutomatico.BeforeInsert = [](db::DataSet&) { ui::Abort(); };
  Q_FretePedidoAutomatico.BeforeDelete = [](db::DataSet&) { ui::Abort(); };
  // No BeforePost here: in this mode a changed flag does not start a recalculation, the row is
  // merely stored.
  Q_FretePedidoAutomatico.AfterPost = [this](db::DataSet& d) { Q_FretePedidoAutomaticoAfterPost(d); };
  Q_FretePedidoAutomatico.AfterOpen = [this](db::DataSet& d) {
    for (const char* c : {"VALOR_FRETE"}) d.FieldByName(c).DisplayFormat = ",0.0000";
    for (const char* c : {"VALOR_FRETE_PAGAR", "DESPESA_ADICIONAL", "VALOR_FRETE_TOTAL", "VALOR_FRETE_PAGAR_TOTAL"})
      d.FieldByName(c).DisplayFormat = ",0.00";
    for (const char* c : {"PESO_BRUTO", "PESO_BRUTO_TOTAL"}) d.FieldByName(c).DisplayFormat = ",0.000";
    db::Query& r = Romaneio();
    // Same rule as in the manual query, with the total under the name it has here.
    if (!d.IsEmpty() && !FreteFechado() && Editando(r)) AtualizaFreteRomaneio(d.FieldByName("VALOR_FRETE_PAGAR_TOTAL").Value());
  };

  // Asks the database package how the load list's table is calculated and what a km-band table
  // yields. A routed distance of 0 or null gives way to the sector's distance; the left join keeps
  // the row when the load list has no sector.
  Qr_TipoTabelaFrete.SQL().SetText(
      "SELECT /*PRG# 4407*/ talvo_ven.pkg_frete_destino_faixa_km.tipo_calculo_tabela_frete(R.SEQUENCIAL_ROMANEIO)"
      "         TIPO_CALCULO_TABELA_FRETE,"
      "       talvo_ven.pkg_frete_destino_faixa_km.valor_frete_romaneio(R.SEQUENCIAL_ROMANEIO)"
      "         VALOR_FRETE_ROMANEIO_FAIXA_KM,"
      "       R.KM_TOTAL_VIAGEM_ROTEIRIZACAO,"
      "       DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, S.DISTANCIA_KM, R.KM_TOTAL_VIAGEM_ROTEIRIZACAO)"
      "         TOTAL_KM_VIAGEM_ROTEIRIZACAO"
      "  FROM TALVO_VEN.ROMANEIO R"
      "  LEFT JOIN TALVO_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA"
      " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
  Qr_TipoTabelaFrete.AddField("VALOR_FRETE_ROMANEIO_FAIXA_KM", db::FieldType::Float);
  // Applies the same fallback, but to values passed in from the screen. With a routed distance of
  // 0 and a sector 180 km away the result is 180; with 212 routed it is 212.
  Q_Distancia_km.SQL().SetText(
      "SELECT /*PRG# 4407*/ DECODE(NVL(:KM_TOTAL_VIAGEM_ROTEIRIZACAO,0),0,ST.DISTANCIA_KM,:KM_TOTAL_VIAGEM_ROTEIRIZACAO)"
      "DISTANCIA_KM FROM TALVO_VEN.SETOR_ENTREGA ST WHERE ST.CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA");
  Q_Distancia_km.AddField("DISTANCIA_KM", db::FieldType::Float);
  Q_Distancia_km.AfterOpen = [](db::DataSet& d) { d.FieldByName("DISTANCIA_KM").DisplayFormat = "#,###,###,##0.00"; };
  // Reads the freight from the table and not from the record being edited, so the total shown is
  // the stored one and changes only after a save or a calculation.
  Q_ValorFrete.SQL().SetText(
      "SELECT /*PRG# 4407*/ VALOR_FRETE FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
  Q_ValorFrete.AddField("VALOR_FRETE", db::FieldType::Float);
  Q_ValorFrete.AfterOpen = [](db::DataSet& d) { d.FieldByName("VALOR_FRETE").DisplayFormat = "#,###,###,##0.0000"; };
  // Takes carrier, company and sector as parameters instead of the load list's key, so it can
  // judge choices that have not been saved.
  Q_VerificaTipoTabelaFrete.SQL().SetText(
      "SELECT /*PRG# 4407*/ I.TIPO_VALOR"
      "  FROM TALVO_VEN.TRANSPORTADORA_FRETE_VENDA TF"
      "  JOIN TALVO_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = TF.ID_CALCULO_FRETE"
      "  JOIN TALVO_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO"
      " WHERE TF.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TF.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"
      "   AND I.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA");
  // Fetches the carrier's calculation rules and the table value for the vehicle's fleet type. The
  // fee per delivery is charged when the order count exceeds QUANTIDADE_ENTREGA and the check box
  // is on: with a limit of 10, 10 orders pay nothing and 11 pay. The final ordering puts the item
  // of the exact sector before a general one without sector, which matters because the code reads
  // the first row alone.
  Q_ValoresTelaAutomatico.SQL().SetText(
      "SELECT /*PRG# 4407*/ CF.ID_CALCULO_FRETE, CF.UTILIZA_DESPESAS_PEDAGIO, CF.UTILIZA_DESPESAS_SEGURO,"
      "       CF.UTILIZA_DESPESAS_DESCARGA, CF.UTILIZA_DESPESAS_ADICIONAIS, CF.PERMITE_ALTERAR_PEDAGIO,"
      "       CF.PERMITE_ALTERAR_SEGURO, CF.PERMITE_ALTERAR_DESCARGA, CF.PERMITE_ALTERAR_DESP_ADICIO,"
      "       CF.VALOR_PEDAGIO, CF.VALOR_SEGURO, CF.VALOR_DESPESAS_ADICIONAIS, CF.VALOR_DESCARGA_TONELADA,"
      "       CF.QUANTIDADE_ENTREGA, NVL(CF.DESCONSIDERAR_CAPACIDADE, 0) DESCONSIDERAR_CAPACIDADE,"
      "       CASE WHEN NVL(CF.UTILIZA_DESPESAS_DESCARGA, 0) = 1"
      "            THEN ROUND(NVL(CF.VALOR_DESCARGA_TONELADA, 0) / 1000, 2) ELSE 0 END VALOR_DESCARGA,"
      "       CASE WHEN :QUANTIDADE_PEDIDO > NVL(CF.QUANTIDADE_ENTREGA, 0) AND :PAGAR_ENTREGA = 1"
      "            THEN ROUND(NVL(CF.VALOR_ENTREGA, 0) / 1000, 2) ELSE 0 END VALOR_ENTREGA,"
      "       DECODE(I.TIPO_VALOR, 'F', 'Valor Frete', 'FB', 'Valor Frete', 'K', 'Valor Frete', 'V', 'Valor Frete',"
      "              'C', 'Frete Combinado', 'M', 'Valor Frete (Km)', 'Valor Frete (Kg)') LABEL_FRETE,"
      "       NVL(F.VALOR, 0) VALOR_FRETE"
      "  FROM TALVO_VEN.TRANSPORTADORA_FRETE_VENDA TF"
      "  JOIN TALVO_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = TF.ID_CALCULO_FRETE"
      "  LEFT JOIN TALVO_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO"
      "        AND (I.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA OR I.ID_SETOR_ENTREGA IS NULL)"
      "  LEFT JOIN TALVO_VEN.PRECO_FRETE_DESTINO_FROTA F ON F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM"
      "        AND F.TIPO_FROTA = (SELECT EQ.CODIGO_TIPO FROM TALVO_FRO.EQUIPAMENTO EQ"
      "                             WHERE EQ.CODIGO_EQUIPAMENTO = :CODIGO_VEICULO)"
      " WHERE TF.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TF.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"
      " ORDER BY CASE WHEN I.ID_SETOR_ENTREGA IS NULL THEN 1 ELSE 0 END");
  for (const char* c : {"VALOR_PEDAGIO", "VALOR_SEGURO", "VALOR_DESPESAS_ADICIONAIS", "VALOR_DESCARGA_TONELADA",
                        "VALOR_DESCARGA", "VALOR_ENTREGA", "VALOR_FRETE"})
    Q_ValoresTelaAutomatico.AddField(c, db::FieldType::Float);
  Q_ValoresTelaAutomatico.AfterOpen = [](db::DataSet& d) { d.FieldByName("VALOR_ENTREGA").DisplayFormat = ",0.00"; };
  Q_TabelaPreco.SQL().SetText(SqlTabelaPreco());
  for (const char* c : {"VALOR", "PESO_MAXIMO", "FATOR", "BONUS_KM", "BONUS_PESO", "VALOR_TOTAL_FRETE",
                        "PESO_BRUTO_ROMANEIO", "DISTANCIA_KM_VIAGEM", "VALOR_KM", "CAPACIDADE_CARGA", "CAPACIDADE_KG"})
    Q_TabelaPreco.AddField(c, db::FieldType::Float);
  // Uses the same item expression as the order rows, so this weight agrees with their sum. Being
  // an ungrouped sum, it gives one row of zeros for a load without items.
  Q_PesoBruto.SQL().SetText(std::string("SELECT /*PRG# 4407*/ NVL(SUM(") + kPesoBrutoItem +
                            "), 0) PESO_BRUTO, NVL(SUM(NVL(IP.QUANTIDADE_PESO, 0)), 0) PESO_LIQUIDO"
                            "  FROM TALVO_VEN.ITEM_PEDIDO IP"
                            "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
                            "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                            "  LEFT JOIN TALVO_VEN.EMBALAGEM EB ON EB.ID_EMBALAGEM = PR.ID_EMBALAGEM"
                            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
  for (const char* c : {"PESO_BRUTO", "PESO_LIQUIDO"}) Q_PesoBruto.AddField(c, db::FieldType::Float);
  Q_PesoBruto.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"PESO_BRUTO", "PESO_LIQUIDO"}) d.FieldByName(c).DisplayFormat = "#,###,###,##0.000";
  };
}

void TF_Faturamento_Detalhe_Romaneio::MontaTelaFrete() {
  // Without the owner form there is no data source, and the edits are created unbound.
  db::DataSource* fonte = F_Faturamento ? &F_Faturamento->DS_Romaneio : nullptr;
  auto rotulo = [this](const char* nome, const std::string& texto, QWidget* pai, int x, int y, int w = 110) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  // Creates an edit bound to a field of the load list, so typing in it changes the record that
  // SalvaRomaneio stores.
  auto edit = [this, fonte](const char* nome, const char* campo, QWidget* pai, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    if (fonte) e->SetField(ui::BindField(fonte, campo));
    return e;
  };
  // Creates a right-aligned label for a figure. These are not data-aware: MostraValoresFrete and
  // LayoutTabelaFrete have to fill them.
  auto valor = [this](const char* nome, QWidget* pai, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetBounds(x, y, w, 17);
    l->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };

  // --- "Frete" tab -------------------------------------------------------------------------------
  pnlFreteTopo = new ui::Panel(this, "pnlFreteTopo", TBS_frete);
  pnlFreteTopo->SetAlign(ui::Align::Top);
  pnlFreteTopo->SetHeight(119);
  QWidget* p = pnlFreteTopo;
  lblValorFreteTabela = rotulo("lblValorFreteTabela", "Valor Frete (Kg)", p, 8, 8, 130);
  dbeValorFreteTabela = edit("dbeValorFreteTabela", "VALOR_FRETE_TABELA", p, 8, 24, 120);
  rotulo("lblValorDescarga", "Descarga", p, 140, 8);
  dbeValorDescarga = edit("dbeValorDescarga", "VALOR_DESCARGA", p, 140, 24, 100);
  rotulo("lblValorPedagio", "Pedágio", p, 248, 8);
  dbeValorPedagio = edit("dbeValorPedagio", "VALOR_PEDAGIO", p, 248, 24, 100);
  rotulo("lblValorSeguro", "Seguro", p, 356, 8);
  dbeValorSeguro = edit("dbeValorSeguro", "VALOR_SEGURO", p, 356, 24, 100);
  rotulo("lblDespesaAdicionalFrete", "Despesa Adicional", p, 464, 8, 120);
  dbeDespesaAdicionalFrete = edit("dbeDespesaAdicionalFrete", "DESPESA_ADICIONAL_FRETE", p, 464, 24, 110);
  chkPagarEntrega = new ui::CheckBox(this, "chkPagarEntrega", p);
  chkPagarEntrega->SetCaption("Pagar Taxa No. Entregas");
  chkPagarEntrega->SetBounds(8, 56, 180, 18);
  txtValorEntrega = valor("txtValorEntrega", p, 190, 56, 80);
  rotulo("lblDistanciaKm", "Distância Km", p, 300, 58, 90);
  txtDistanciaKm = valor("txtDistanciaKm", p, 390, 56, 90);
  rotulo("lblTotalFrete", "Total Frete", p, 300, 84, 90);
  txtTotalFrete = valor("txtTotalFrete", p, 390, 82, 110);
  txtTotalFrete->SetFontBold(true);

  gbTabelaFrete = new ui::GroupBox(this, "gbTabelaFrete", TBS_frete);
  gbTabelaFrete->SetCaption("Tabela Frete");
  gbTabelaFrete->SetAlign(ui::Align::Top);
  gbTabelaFrete->SetHeight(96);
  QWidget* g = gbTabelaFrete;
  txtDescricaoTabela = rotulo("txtDescricaoTabela", "", g, 10, 20, 420);
  txtTipoValor = rotulo("txtTipoValor", "", g, 10, 40, 160);
  txtValorTabela = valor("txtValorTabela", g, 170, 38, 110);
  lblFatorKm = rotulo("lblFatorKm", "", g, 290, 40, 420);
  lblFaixaKm = rotulo("lblFaixaKm", "", g, 10, 62, 420);
  rotulo("lblCapacidadeTabela", "Capacidade (kg)", g, 560, 20, 110);
  txtCapacidade = valor("txtCapacidade", g, 670, 18, 100);
  // This panel covers the type and value labels, which start at the same height, and is shown for
  // tables of type "FB" alone. It ends at 38 + 96 = 134, beyond the normal group height of 96, so
  // LayoutTabelaFrete enlarges the group when showing it.
  pnlBonus = new ui::Panel(this, "pnlBonus", g);
  pnlBonus->SetBounds(8, 38, 760, 96);
  {
    const char* titulos[4] = {"Valor Fechado", "Bônus KM", "Bônus Peso", "Total Frete"};
    // Pointers to the member pointers let the loop fill the four labels. The three arrays run in
    // parallel, so a new row must go at the same position in each.
    ui::Label** alvos[4] = {&txtValorFechado, &txtBonusKm, &txtBonusPeso, &txtTotalFreteBonus};
    const char* nomes[4] = {"txtValorFechado", "txtBonusKm", "txtBonusPeso", "txtTotalFreteBonus"};
    for (int i = 0; i < 4; ++i) {
      rotulo((std::string("lbl") + nomes[i]).c_str(), titulos[i], pnlBonus, 4, 4 + 22 * i, 110);
      *alvos[i] = valor(nomes[i], pnlBonus, 116, 2 + 22 * i, 110);
    }
    txtTotalFreteBonus->SetFontBold(true);
    // Top 48 is 4 + 22 * 2, the third row, so the note stands beside the weight bonus it explains.
    lblPesoAcima = rotulo("lblPesoAcima", "", pnlBonus, 236, 48, 400);
  }
  pnlBonus->SetVisible(false);

  pnlAlterarFrete = new ui::Panel(this, "pnlAlterarFrete", TBS_frete);
  pnlAlterarFrete->SetAlign(ui::Align::Top);
  pnlAlterarFrete->SetHeight(36);
  b_AlterarFrete = new ui::Button(this, "b_AlterarFrete", pnlAlterarFrete);
  b_AlterarFrete->SetCaption("Alterar");
  b_AlterarFrete->SetBounds(8, 6, 100, 25);

  // --- per-order grids --------------------------------------------------------------------------
  auto coluna = [this](ui::GridTableView* grade, const std::string& nome, const char* campo, const std::string& titulo,
                       int largura, bool leitura) {
    auto* c = new ui::GridColumn(this, nome, grade, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(leitura);
    return c;
  };
  grdFreteManual = new ui::GridTableView(this, "grdFreteManual", TabSheet2);
  grdFreteManual->SetAlign(ui::Align::Client);
  grdFreteManual->SetDataSource(&DS_PedidoFrete);
  grdFreteManual->SetEditable(true);
  grdFreteManual->SetShowFooter(true);
  // Entering the grid saves the load list, leaving it posts the pending row and reads the orders
  // again.
  grdFreteManual->OnEnter = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter);
  grdFreteManual->OnExit = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::cxGrid1Exit);
  coluna(grdFreteManual, "colManPedido", "NUMERO_PEDIDO", "Pedido", 50, true);
  coluna(grdFreteManual, "colManCliente", "NOME_CLIENTE", "Cliente", 120, true);
  coluna(grdFreteManual, "colManCidade", "CIDADE", "Cidade", 90, true);
  coluna(grdFreteManual, "colManUF", "UF", "UF", 30, true);
  coluna(grdFreteManual, "colManPeso", "PESO_BRUTO", "Peso Bruto", 80, true);
  coluna(grdFreteManual, "colManDespesa", "DESPESA_ADICIONAL", "Despesas Adicionais", 115, false);
  // Visibility and editability of these columns change at run time, which is why they are kept in
  // members while the plain ones are not.
  colManFreteCliente = coluna(grdFreteManual, "colManFreteCliente", "VALOR_FRETE", "Frete à Receber Cliente", 130, false);
  colManRateio = coluna(grdFreteManual, "colManRateio", "RATEIO_FRETE", "Rateio Frete", 70, false);
  colManRateio->SetKind(ui::ColumnKind::CheckBox);
  colManFretePagar = coluna(grdFreteManual, "colManFretePagar", "VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", 125, true);
  colManBaseRetencao =
      coluna(grdFreteManual, "colManBaseRetencao", "FRETE_BASE_ICMS_RETENCAO", "Base Retenção ICMS", 118, false);
  colManAliquotaRetencao =
      coluna(grdFreteManual, "colManAliquotaRetencao", "FRETE_ALIQUOTA_ICMS_RETENCAO", "Alíquota Retenção", 100, false);
  // Read-only because the amount follows from base and rate in CalcularManualRetencaoICMSFrete.
  colManIcmsRetido =
      coluna(grdFreteManual, "colManIcmsRetido", "FRETE_VALOR_ICMS_RETENCAO", "Valor ICMS Retido", 108, true);
  colManCfopRetencao = coluna(grdFreteManual, "colManCfopRetencao", "FRETE_CFOP_RETENCAO", "Nat. Operação", 88, false);
  grdFreteManual->FooterSummaries = {{"VALOR_FRETE", ui::SummaryKind::Sum, "#,###,###,##0.0000"},
                                     {"PESO_BRUTO", ui::SummaryKind::Sum, "#,###,###,##0.000"},
                                     {"VALOR_FRETE_PAGAR", ui::SummaryKind::Sum, "#,###,###,##0.00"}};
  // Tells the grid that the list of summaries was replaced.
  grdFreteManual->SummariesChanged();
  // A column is read-only for all rows or for none, but whether the client is charged freight
  // differs by order, so the permission is decided here from the current row.
  grdFreteManual->OnEditing = [this](ui::GridView*, ui::GridColumn* c, bool& permite) {
    if (c == colManFreteCliente && Campo(Q_PedidoFrete, "HABILITA_FRETE_CLIENTE") == 0) permite = false;
  };
  grdFreteManual->OnEditValueChanged = [this](ui::GridView*, ui::GridColumn* c) {
    if (c != colManRateio) return;
    // the check box is posted at once
    ui::Dispatch(this, [this] {
      // The state is tested again when the dispatched call runs, because by then the row may have
      // been posted or cancelled in another way.
      if (Q_PedidoFrete.State() == db::DataSetState::Edit) Q_PedidoFrete.Post();
    });
  };

  grdFreteAutomatico = new ui::GridTableView(this, "grdFreteAutomatico", TabFreteAutomatico);
  grdFreteAutomatico->SetAlign(ui::Align::Client);
  grdFreteAutomatico->SetDataSource(&DS_FretePedidoAutomatico);
  grdFreteAutomatico->SetEditable(true);
  grdFreteAutomatico->SetShowFooter(true);
  coluna(grdFreteAutomatico, "colAutoPedido", "NUMERO_PEDIDO", "Pedido", 70, true);
  coluna(grdFreteAutomatico, "colAutoCliente", "NOME_CLIENTE", "Cliente", 240, true);
  coluna(grdFreteAutomatico, "colAutoCidade", "CIDADE", "Cidade", 140, true);
  coluna(grdFreteAutomatico, "colAutoUF", "UF", "UF", 36, true);
  coluna(grdFreteAutomatico, "colAutoPeso", "PESO_BRUTO", "Peso Bruto", 90, true);
  colAutoFreteCliente =
      coluna(grdFreteAutomatico, "colAutoFreteCliente", "VALOR_FRETE", "Frete à Receber Cliente", 140, false);
  colAutoRateio = coluna(grdFreteAutomatico, "colAutoRateio", "RATEIO_FRETE", "Rateio Frete", 80, false);
  colAutoRateio->SetKind(ui::ColumnKind::CheckBox);
  colAutoFretePagar =
      coluna(grdFreteAutomatico, "colAutoFretePagar", "VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", 140, true);
  grdFreteAutomatico->FooterSummaries = {{"VALOR_FRETE", ui::SummaryKind::Sum, ",0.00"},
                                         {"PESO_BRUTO", ui::SummaryKind::Sum, ",0.000"},
                                         {"VALOR_FRETE_PAGAR", ui::SummaryKind::Sum, ",0.00"}};
  grdFreteAutomatico->SummariesChanged();
  // Besides the order's own flag, a closed freight also blocks the client's value here.
  grdFreteAutomatico->OnEditing = [this](ui::GridView*, ui::GridColumn* c, bool& permite) {
    if (c == colAutoFreteCliente && (Campo(Q_FretePedidoAutomatico, "HABILITA_FRETE_CLIENTE") == 0 || FreteFechado()))
      permite = false;
  };
  grdFreteAutomatico->OnEditValueChanged = [this](ui::GridView*, ui::GridColumn* c) {
    if (c != colAutoRateio) return;
    ui::Dispatch(this, [this] {
      if (Q_FretePedidoAutomatico.State() == db::DataSetState::Edit) Q_FretePedidoAutomatico.Post();
    });
  };

  // --- events -----------------------------------------------------------------------------------
  b_CalcularFrete->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick);
  b_FecharFrete->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick);
  b_AlterarFrete->OnClick = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick);
  dbeValorFreteTabela->OnExit = ui::Handler(this, &TF_Faturamento_Detalhe_Romaneio::dbeValorFreteTabelaExit);
  // The check box is a parameter of the query behind the screen values, so the delivery fee has to
  // be read again when it changes.
  chkPagarEntrega->OnClick = [this](ui::Component*) { AtualizaValoresTela(); };
  // The buttons are settled first; the values follow, and these also reset the permissions to
  // change single expenses.
  pgc_dados_gerais->OnChange = [this](ui::Component*) {
    HabilitaBotoesFrete();
    AtualizaValoresTela();
  };
}

// --- state --------------------------------------------------------------------------------------

double TF_Faturamento_Detalhe_Romaneio::ParametroFrete(const char* campo) const {
  // Campo takes a non-const query although it only reads; the cast lets this method stay const. A
  // parameter that is absent or not loaded gives 0.
  auto& q = const_cast<db::Query&>(Q_Parametros);
  return Campo(q, campo);
}

bool TF_Faturamento_Detalhe_Romaneio::FreteFechado() const {
  // The closing date is the sole mark of a closed freight. It is read from the record on screen,
  // so a date just set counts before it is saved.
  return F_Faturamento && !Valor("DATA_FECHAMENTO_FRETE").IsNull();
}

void TF_Faturamento_Detalhe_Romaneio::SalvaRomaneio() {
  // Saves the load list and puts it back in edit, so the clerk can go on typing. The database
  // procedures read stored data, so this runs before them. Outside edit or insert there is nothing
  // to save and the state is left alone.
  if (!Editando(Romaneio())) return;
  Grava();
  EditaRomaneio();
}

// The per-order rows are edited against the saved load list; leaving them posts the row.
void TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter(ui::Component*) { SalvaRomaneio(); }

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Exit(ui::Component*) {
  // The post fires Q_PedidoFreteAfterPost, which writes the row to the database; the reopening
  // after it then shows stored values.
  if (Q_PedidoFrete.Active() && Q_PedidoFrete.State() == db::DataSetState::Edit) Q_PedidoFrete.Post();
  ReabreFrete(Q_PedidoFrete);
}

void TF_Faturamento_Detalhe_Romaneio::ReabreFrete(db::Query& q) {
  // Central place to refresh a freight query: it recognises the query by its address and supplies
  // the parameters that one needs. The queries feed one another, so callers must keep the order
  // Qr_TipoTabelaFrete, Q_Distancia_km, Q_TabelaPreco; otherwise the later ones work with an old
  // distance. Q_ValoresTelaAutomatico does not belong here, as AtualizaValoresTela opens it with
  // more parameters.
  const db::Value romaneio = Valor("SEQUENCIAL_ROMANEIO");
  if (&q == &Q_Distancia_km) {
    // Prefers the routed distance just read from the database and falls back to the record on
    // screen when that query is closed or empty.
    AbreCom(q, {{"KM_TOTAL_VIAGEM_ROTEIRIZACAO", Qr_TipoTabelaFrete.Active() && !Qr_TipoTabelaFrete.IsEmpty()
                                                     ? Qr_TipoTabelaFrete.FieldByName("KM_TOTAL_VIAGEM_ROTEIRIZACAO").Value()
                                                     : Valor("KM_TOTAL_VIAGEM_ROTEIRIZACAO")},
                {"CODIGO_SETOR_ENTREGA", Valor("CODIGO_SETOR_ENTREGA")}});
  } else if (&q == &Q_VerificaTipoTabelaFrete) {
    // the load list as the clerk has it on screen: the check runs before anything is saved
    AbreCom(q, {{"CODIGO_EMPRESA", Valor("CODIGO_EMPRESA")},
                {"SEQUENCIAL_TRANSPORTADORA", Valor("SEQUENCIAL_TRANSPORTADORA")},
                {"ID_SETOR_ENTREGA", Valor("ID_SETOR_ENTREGA")}});
  } else if (&q == &Q_TabelaPreco) {
    const db::Value km = Q_Distancia_km.Active() && !Q_Distancia_km.IsEmpty()
                             ? Q_Distancia_km.FieldByName("DISTANCIA_KM").Value()
                             : db::Value(0.0);
    // An unknown distance is passed as 0, since comparisons with null would match no km band. With
    // 0, just the bands that start at 0 match.
    AbreCom(q, {{"SEQUENCIAL_ROMANEIO", romaneio}, {"DISTANCIA_KM", km.IsNull() ? db::Value(0.0) : km}});
  } else {
    // The remaining queries need nothing but the load list's key. A query with other parameters
    // must get a branch of its own above.
    AbreCom(q, {{"SEQUENCIAL_ROMANEIO", romaneio}});
  }
  // These three feed, directly or through the distance, the labels at the top of the tab, so they
  // are refreshed at once.
  if (&q == &Q_ValorFrete || &q == &Q_Distancia_km || &q == &Q_TabelaPreco) MostraValoresFrete();
}

void TF_Faturamento_Detalhe_Romaneio::MostraValoresFrete() {
  // The label does not exist until MontaTelaFrete has run, and a query may be opened before that.
  if (!txtTotalFrete) return;
  // DisplayText applies the format set in the query's AfterOpen. A closed or empty query blanks
  // the label instead of showing 0.
  auto texto = [](db::Query& q, const char* campo) {
    return q.Active() && !q.IsEmpty() ? q.FieldByName(campo).DisplayText() : std::string();
  };
  txtDistanciaKm->SetCaption(texto(Q_Distancia_km, "DISTANCIA_KM"));
  txtTotalFrete->SetCaption(texto(Q_ValorFrete, "VALOR_FRETE"));
  txtValorEntrega->SetCaption(texto(Q_ValoresTelaAutomatico, "VALOR_ENTREGA"));
}

// --- set-up -----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::ConfiguraFrete() {
  // Puts the form in freight mode. The order matters: queries first, then the layout for automatic
  // or manual calculation, then the buttons, and last the retention columns, which depend on the
  // orders being loaded.
  const bool automatico = ParametroFrete("CALCULA_FRETE_AUTOMATICO") != 0;
  // The rate keeps its four decimals in the edits (a rate of 3800 reads "3800,0000"), the amounts two.
  {
    db::Query& r = Romaneio();
    for (const char* c : {"VALOR_FRETE_TABELA", "VALOR_FRETE"}) {
      r.FieldByName(c).DisplayFormat = "#,###,###,##0.0000";
      r.FieldByName(c).EditFormat = "0.0000";
    }
    for (const char* c : {"VALOR_DESCARGA", "VALOR_PEDAGIO", "VALOR_SEGURO", "DESPESA_ADICIONAL_FRETE"}) {
      r.FieldByName(c).DisplayFormat = "#,###,###,##0.00";
      r.FieldByName(c).EditFormat = "0.00";
    }
  }
  // Opened in both modes, because the retention test near the end reads the interstate count from
  // it.
  ReabreFrete(Q_PedidoFrete);
  ReabreFrete(Q_PesoBruto);
  CheckBox1->SetVisible(false);
  b_ImportaPesos->SetVisible(false);
  Panel2->SetVisible(false);
  GroupBox4->SetVisible(false);
  TBS_frete->SetTabVisible(true);
  // From here on each query uses the result of the one before: the type query gives the routed
  // distance, that gives the distance used, and that chooses the price band.
  ReabreFrete(Qr_TipoTabelaFrete);
  ReabreFrete(Q_Distancia_km);
  ReabreFrete(Q_TabelaPreco);
  ReabreFrete(Q_ValorFrete);
  const std::vector<ui::DBEdit*> despesas = {dbeValorFreteTabela, dbeValorDescarga, dbeValorPedagio, dbeValorSeguro};
  if (automatico) {
    // Must be open before AtualizaValoresTela, which returns without doing anything when this
    // query is closed and otherwise takes the number of orders from it.
    ReabreFrete(Q_FretePedidoAutomatico);
    // In automatic mode the values come from the carrier's calculation, so typing is blocked and
    // changes go through the "Alterar" button with its confirmed login.
    for (ui::DBEdit* e : despesas) {
      e->SetReadOnly(true);
      e->SetColor(kFaceBotao);
    }
    pnlAlterarFrete->SetVisible(true);
    b_CalcularFrete->SetVisible(true);
    TabFreteAutomatico->SetTabVisible(true);
    TabSheet2->SetTabVisible(false);
    PanelSetorEntrega->SetVisible(true);
    AtualizaValoresTela();
    HabilitaBotoesFrete();
    RecalculaFreteRomaneio();
  } else {
    for (ui::DBEdit* e : despesas) {
      e->SetReadOnly(false);
      e->SetColor(kJanela);
    }
    pnlAlterarFrete->SetVisible(false);
    b_CalcularFrete->SetVisible(false);
    TabSheet2->SetTabVisible(true);
    TabFreteAutomatico->SetTabVisible(false);
    PanelSetorEntrega->SetVisible(false);
    // Recalculates as soon as the screen opens, which may save the load list and run the database
    // procedure if a table value and a vehicle are present.
    RecalculaFreteRomaneio();
    HabilitaBotoesFrete();
    const int m = vCodigoModalidadeFrete;
    // The table value is open for typing under modalities 0 and 3 alone; the colour shows the
    // clerk the same thing.
    const bool digita = m == 0 || m == 3;
    dbeValorFreteTabela->SetEnabled(digita);
    dbeValorFreteTabela->SetColor(digita ? kJanela : kMenu);
  }
  b_FecharFrete->SetVisible(ParametroFrete("VALIDAR_FRETE_PREV_REALIZADO") != 1);
  // Retention applies in manual mode, with at least one interstate order, the company parameter on
  // and FRETE equal to "E". The result also decides whether dbeValorFreteTabelaExit recalculates
  // the retention, so hidden columns and skipped calculation go together.
  vReterICMSFrete = !automatico && Campo(Q_PedidoFrete, "POSSUI_PEDIDO_INTERESTADUAL") >= 1 &&
                    ParametroFrete("RETENCAO_ICMS_FRETE") == 1 && Texto(Valor("FRETE")) == "E";
  for (ui::GridColumn* c : {colManBaseRetencao, colManAliquotaRetencao, colManIcmsRetido, colManCfopRetencao})
    c->SetVisible(vReterICMSFrete);
  // A new object at each set-up drops the order data left from the load list handled before.
  cPedidoFrete = std::make_unique<TPedidoFrete>();
  PageControl1->SetActivePage(automatico ? TabFreteAutomatico : TabSheet2);
  MostraValoresFrete();
}

// --- buttons by state -------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::HabilitaBotoesFrete() {
  // May be called by a tab change before the owner form or the parameters exist, in which case the
  // buttons stay as they are.
  if (!F_Faturamento || !Q_Parametros.Active()) return;
  const double p = ParametroFrete("CALCULA_FRETE_AUTOMATICO");
  const db::Value modalidade = Valor("CODIGO_MODALIDADE_FRETE");
  // Tests null explicitly, because a load list without modality must not pass for modality 0.
  const bool m0 = !modalidade.IsNull() && modalidade.AsFloat() == 0;
  // This is the permission of the logged-in employee. b_AlterarFreteClick checks another one, that
  // of the user who confirms the login.
  const bool u = Campo(Q_Funcionario, "PERMITE_FECHAMENTO_FRETE_VENDA") == 1;
  const bool fechado = FreteFechado();
  const bool f = Faturamento().frete;
  // Sets all the dependent controls in one call, so no case below can leave one of them in the
  // state of an earlier case. The two grid columns are touched in freight mode alone.
  auto estado = [&](bool calcular, const char* legenda, bool fechar, bool alterar, bool aba, bool painel,
                    bool colunasEditaveis) {
    b_CalcularFrete->SetEnabled(calcular);
    b_FecharFrete->SetCaption(legenda);
    b_FecharFrete->SetEnabled(fechar);
    b_AlterarFrete->SetEnabled(alterar);
    TBS_frete->SetEnabled(aba);
    Panel1->SetEnabled(painel);
    if (f) {
      colAutoFreteCliente->SetReadOnly(!colunasEditaveis);
      colAutoRateio->SetReadOnly(!colunasEditaveis);
    }
  };
  // In automatic mode four cases exclude one another. A modality other than 0 disables every
  // action; a permitted user can calculate, close and change an open freight; on a closed one that
  // user can just reopen it; a user without permission can do none of these.
  if (p == 1) {
    if (!m0) {
      estado(false, "Fechar Frete", false, false, false, true, true);
    } else if (u && !fechado) {
      estado(true, "Fechar Frete", true, true, true, true, true);
      // The price-table box is refreshed in this case alone, the one in which the table can still
      // influence a calculation. LayoutTabelaFrete comes last, as it reads the row just loaded.
      ReabreFrete(Qr_TipoTabelaFrete);
      ReabreFrete(Q_Distancia_km);
      ReabreFrete(Q_TabelaPreco);
      LayoutTabelaFrete();
    } else if (u) {
      estado(false, "Reabrir Frete", true, false, false, false, false);
    } else {
      estado(false, "Fechar Frete", false, false, false, false, true);
    }
  } else if (p == 0 && m0) {
    // Manual mode with modality 0 changes nothing but the closing button: its caption follows the
    // closing date, its state the user's permission.
    b_FecharFrete->SetCaption(fechado ? "Reabrir Frete" : "Fechar Frete");
    b_FecharFrete->SetEnabled(u);
  }
  if (b_FecharFrete->Enabled() && ParametroFrete("VALIDAR_FRETE_PREV_REALIZADO") == 0 && !b_FecharFrete->Visible())
    b_FecharFrete->SetVisible(true);
  // With a single order the apportionment check box is released under modalities 0 and 3. This
  // stands after the cases above because it overrides the read-only state they set.
  const double mod = Numero(modalidade);
  if (p == 1 && f && !modalidade.IsNull() && (mod == 0 || mod == 3) && Q_FretePedidoAutomatico.Active() &&
      Q_FretePedidoAutomatico.RecordCount() == 1)
    colAutoRateio->SetReadOnly(false);
}

// Adapts the price-table box to the type of the current table row. Types "M", "FB" and "V" have
// their own presentation; the others show plain type and value.
void TF_Faturamento_Detalhe_Romaneio::LayoutTabelaFrete() {
  auto texto = [this](const char* c) { return CampoTexto(Q_TabelaPreco, c); };
  auto numero = [this](const char* c) { return Campo(Q_TabelaPreco, c); };
  const std::string tipo = texto("TIPO_VALOR");
  txtDescricaoTabela->SetCaption(texto("DESCRICAO_TABELA"));
  txtTipoValor->SetCaption(texto("DESCRICAO_TIPO_VALOR"));
  // An empty result leaves the value blank, so "no table found" is not confused with a price of
  // 0,0000.
  txtValorTabela->SetCaption(Q_TabelaPreco.IsEmpty() ? std::string() : db::FormatFloat(",0.0000", numero("VALOR")));
  // A table of type "M" is presented by its factor instead of a value, and TIPO chooses the text.
  // A TIPO other than "R" or "C" gives an empty label.
  if (tipo == "M") {
    txtValorTabela->SetVisible(false);
    const std::string fator = db::FormatFloat(",0.####", numero("FATOR"));
    const std::string t = texto("TIPO");
    lblFatorKm->SetCaption(t == "R"   ? "- Fator:" + fator + " Peso Real(Bruto) qdo acima da capacidade"
                           : t == "C" ? "- Fator:" + fator + " Capacidade Frota"
                                      : std::string());
    lblFatorKm->SetVisible(true);
  } else {
    txtValorTabela->SetVisible(true);
    lblFatorKm->SetVisible(false);
  }
  const bool fb = tipo == "FB";
  pnlBonus->SetVisible(fb);
  pnlFreteTopo->SetHeight(fb ? 177 - 58 : 119);
  gbTabelaFrete->SetHeight(fb ? 165 : 96);
  // The last word on the value label: it must also disappear for "FB", where the bonus panel takes
  // its place, so this runs after the "M" test above.
  txtValorTabela->SetVisible(!fb && tipo != "M");
  txtTipoValor->SetVisible(!fb);
  if (fb) {
    // The four amounts come ready from the query, the total included. It is the sum of the three
    // lines above it, so the screen adds nothing up itself.
    txtValorFechado->SetCaption(db::FormatFloat(",0.00", numero("VALOR")));
    txtBonusKm->SetCaption(db::FormatFloat(",0.00", numero("BONUS_KM")));
    txtBonusPeso->SetCaption(db::FormatFloat(",0.00", numero("BONUS_PESO")));
    txtTotalFreteBonus->SetCaption(db::FormatFloat(",0.00", numero("VALOR_TOTAL_FRETE")));
    lblPesoAcima->SetCaption("(Acima Peso Combinado " + db::FormatFloat("#,##0.000", numero("PESO_MAXIMO")) + " Kg)");
  }
  lblFaixaKm->SetVisible(tipo == "V");
  if (tipo == "V")
    lblFaixaKm->SetCaption("Faixa: " + db::FormatFloat(",0.##", numero("DISTANCIA_KM_VIAGEM")) + " Km   R$ " +
                           db::FormatFloat(",0.00##", numero("VALOR_KM")) + " por Km");
  const bool semVeiculo = Numero(Valor("CODIGO_VEICULO")) <= 0;
  txtCapacidade->SetCaption(db::FormatFloat(",0.##", semVeiculo ? numero("CAPACIDADE_KG") : numero("CAPACIDADE_CARGA")));
}

// --- values of the screen ----------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::AtualizaValoresTela() {
  // The permissions are cleared before the first possible return, so a screen that cannot be
  // evaluated allows no change to any of the four expenses.
  vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
  if (!F_Faturamento || !Q_Parametros.Active()) return;
  db::Query& r = Romaneio();
  // The method writes into the load list, so it needs the record in edit. It applies to the
  // automatic calculation with its order query open.
  if (r.State() != db::DataSetState::Edit || !Q_FretePedidoAutomatico.Active() ||
      ParametroFrete("CALCULA_FRETE_AUTOMATICO") != 1)
    return;
  // The parameters come from the record on screen, so a newly chosen carrier, sector or vehicle
  // takes effect before it is saved.
  AbreCom(Q_ValoresTelaAutomatico,
          {{"SEQUENCIAL_TRANSPORTADORA", Valor("SEQUENCIAL_TRANSPORTADORA")},
           {"CODIGO_EMPRESA", Valor("CODIGO_EMPRESA")},
           {"ID_SETOR_ENTREGA", Valor("ID_SETOR_ENTREGA")},
           {"CODIGO_VEICULO", Valor("CODIGO_VEICULO")},
           {"PAGAR_ENTREGA", db::Value(chkPagarEntrega->Checked() ? 1 : 0)},
           {"QUANTIDADE_PEDIDO", db::Value(Campo(Q_FretePedidoAutomatico, "QUANTIDADE_PEDIDO"))}});
  // Refreshed here because the choice between table value and km-band value further down depends
  // on it.
  ReabreFrete(Qr_TipoTabelaFrete);
  MostraValoresFrete();
  if (Q_ValoresTelaAutomatico.IsEmpty()) return;
  auto v = [this](const char* c) { return Campo(Q_ValoresTelaAutomatico, c); };
  // An expense can be changed when the calculation uses it and also allows the change; one flag
  // without the other is not enough.
  vPermiteAlterarPedagio = v("UTILIZA_DESPESAS_PEDAGIO") == 1 && v("PERMITE_ALTERAR_PEDAGIO") == 1;
  vPermiteAlterarSeguro = v("UTILIZA_DESPESAS_SEGURO") == 1 && v("PERMITE_ALTERAR_SEGURO") == 1;
  vPermiteAlterarDescarga = v("UTILIZA_DESPESAS_DESCARGA") == 1 && v("PERMITE_ALTERAR_DESCARGA") == 1;
  vPermiteAlterarDespAdic = v("UTILIZA_DESPESAS_ADICIONAIS") == 1 && v("PERMITE_ALTERAR_DESP_ADICIO") == 1;
  lblValorFreteTabela->SetCaption(CampoTexto(Q_ValoresTelaAutomatico, "LABEL_FRETE"));
  // A closed freight, or one changed by hand with a justification, keeps its amounts. Label and
  // permissions above were updated even so; everything from here on would overwrite the figures
  // with those of the table.
  if (FreteFechado() || !Apara(Texto(Valor("JUSTIFICATIVA_ALTERACAO_FRETE"))).empty()) return;
  const bool faixaKm = Campo(Qr_TipoTabelaFrete, "TIPO_CALCULO_TABELA_FRETE") == 1;
  // For a km-band table the value comes from the database package; for the others it is the one
  // found for sector and fleet type.
  r.FieldByName("VALOR_FRETE_TABELA")
      .SetValue(db::Value(faixaKm ? Campo(Qr_TipoTabelaFrete, "VALOR_FRETE_ROMANEIO_FAIXA_KM") : v("VALOR_FRETE")));
  r.FieldByName("VALOR_PEDAGIO").SetValue(db::Value(v("VALOR_PEDAGIO")));
  r.FieldByName("VALOR_SEGURO").SetValue(db::Value(v("VALOR_SEGURO")));
  r.FieldByName("DESPESA_ADICIONAL_FRETE").SetValue(db::Value(v("VALOR_DESPESAS_ADICIONAIS")));
  // The unloading is paid by the truck's capacity unless the load is heavier
  // or the calculation ignores the capacity.
  ReabreFrete(Q_PesoBruto);
  const double capacidade = Numero(Valor("CAPACIDADE_CARGA"));
  const double bruto = Campo(Q_PesoBruto, "PESO_BRUTO");
  // At 50 per tonne and a capacity of 12000 kg, a load of 9000 kg pays 50 / 1000 * 12000 = 600. A
  // load of 13000 kg pays 650, and the 9000 kg load pays 450 when the calculation disregards the
  // capacity.
  const double peso = capacidade >= bruto && v("DESCONSIDERAR_CAPACIDADE") != 1 ? capacidade : bruto;
  // Fifteen significant digits remove binary noise without rounding to cents.
  r.FieldByName("VALOR_DESCARGA")
      .SetValue(db::Value(db::RoundSignificant(v("VALOR_DESCARGA_TONELADA") / 1000.0 * peso, 15)));
}

// In automatic mode this just reads the orders again, the calculation itself being left to the
// button. In manual mode it saves, lets the database calculate and reloads. Either way the column
// visibility is settled at the end.
void TF_Faturamento_Detalhe_Romaneio::RecalculaFreteRomaneio() {
  if (!F_Faturamento) return;
  db::Query& r = Romaneio();
  const bool automatico = ParametroFrete("CALCULA_FRETE_AUTOMATICO") == 1;
  if (automatico) {
    ReabreFrete(Q_FretePedidoAutomatico);
  } else {
    ReabreFrete(Qr_TipoTabelaFrete);
    const db::Value tabela = Valor("VALOR_FRETE_TABELA");
    const bool faixaKm = Campo(Qr_TipoTabelaFrete, "TIPO_CALCULO_TABELA_FRETE") == 1;
    // Null means no table value was ever entered, which differs from a typed 0. A km-band table
    // can supply the value itself; for other tables the freight becomes 0.
    if (tabela.IsNull()) {
      if (!faixaKm) {
        if (Editando(r)) r.FieldByName("VALOR_FRETE").SetValue(db::Value(0.0));
      } else if (r.State() == db::DataSetState::Edit) {
        // The value is saved immediately, since the database procedure reads the stored load list.
        r.FieldByName("VALOR_FRETE_TABELA").SetValue(Qr_TipoTabelaFrete.FieldByName("VALOR_FRETE_ROMANEIO_FAIXA_KM").Value());
        SalvaRomaneio();
      }
    }
    // Reads the field again instead of using 'tabela', because the lines above may just have
    // filled it. Without a rate or a vehicle there is nothing to calculate, so the freight is
    // zeroed and the procedure is not called.
    if (Numero(Valor("VALOR_FRETE_TABELA")) <= 0 || Numero(Valor("CODIGO_VEICULO")) <= 0) {
      if (Editando(r)) r.FieldByName("VALOR_FRETE").SetValue(db::Value(0.0));
      ReabreFrete(Q_PedidoFrete);
    } else {
      // The orders' freight as stored, also after a failed calculation.
      auto reabre = [this] {
        AtualizaAposAcao("os fretes dos pedidos", [this] { ReabreFrete(Q_PedidoFrete); });
      };
      try {
        // Everything on screen goes to the database before the procedure runs: first the load
        // list, then a pending order row, whose post writes it through GravaLinhaFrete. Skipping
        // either would calculate with old figures.
        SalvaRomaneio();
        if (Q_PedidoFrete.Active() && Editando(Q_PedidoFrete)) Q_PedidoFrete.Post();
        Sessao().ExecuteWith("BEGIN\nTALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(:SEQUENCIAL_ROMANEIO);\nEND;",
                             {{"SEQUENCIAL_ROMANEIO", Valor("SEQUENCIAL_ROMANEIO")}});
      } catch (...) {
        // The orders are shown again as stored, then the error continues to the caller, so no code
        // after the call takes the calculation for done.
        reabre();
        throw;
      }
      reabre();
    }
  }
  // As in HabilitaBotoesFrete, a null modality must not count as 0. Carrier freight and
  // apportionment are shown for modality 0 alone.
  const bool modalidade0 = !Valor("CODIGO_MODALIDADE_FRETE").IsNull() && Numero(Valor("CODIGO_MODALIDADE_FRETE")) == 0;
  if (automatico) {
    colAutoFretePagar->SetVisible(modalidade0);
    colAutoRateio->SetVisible(modalidade0);
    // The flag is the maximum over the orders, so one order that charges the client is enough to
    // show the column.
    colAutoFreteCliente->SetVisible(Campo(Q_FretePedidoAutomatico, "COBRAR_FRETE_VENDA") > 0);
  } else {
    colManFretePagar->SetVisible(modalidade0);
    colManRateio->SetVisible(modalidade0);
    colManFreteCliente->SetVisible(Campo(Q_PedidoFrete, "COBRAR_FRETE_VENDA") > 0);
  }
}

void TF_Faturamento_Detalhe_Romaneio::validarFreteContainer() {
  // Compares the freight entered on the containers with that of the load list and offers to take
  // it over. MAX reduces several containers to a single value, the highest.
  db::Statement q = Sessao().Prepare(
      "SELECT /*PRG# 4407*/ NVL(MAX(C.VALOR_FRETE), 0), COUNT(DISTINCT C.ID_CONTAINER)"
      "  FROM TALVO_VEN.CONTAINER C JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :r");
  q.BindAll({{"r", Valor("SEQUENCIAL_ROMANEIO")}});
  if (!q.Step()) return;
  const double valorContainer = Numero(q.Column(0));
  const double containers = Numero(q.Column(1));
  db::Query& r = Romaneio();
  const double valorRomaneio = Numero(Valor("VALOR_FRETE"));
  // Without containers, or with equal values, there is nothing to ask.
  if (containers < 1 || valorContainer == valorRomaneio) return;
  // Both amounts are shown in the field's own format, so the clerk compares them with the same
  // decimals as on the screen.
  const std::string formato = r.FieldByName("VALOR_FRETE").DisplayFormat;
  const std::string texto = "O Valor do Frete informado no Container(" + db::FormatFloat(formato, valorContainer) +
                            ") está diferente do valor informado no Fechamento dessa tela(" +
                            db::FormatFloat(formato, valorRomaneio) + ")." + "\r" +
                            "Deseja usar o valor informado no Container?";
  if (Application->MessageBox(texto, ".:: Atenção ::.", ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES) return;
  // The record must be in edit before the field is set. The value stays in the record being
  // edited; this method does not save it.
  EditaRomaneio();
  r.FieldByName("VALOR_FRETE").SetValue(db::Value(valorContainer));
}

// --- buttons -----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(ui::Component*) {
  if (ui::MessageDlg("Deseja calcular o frete ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Every refusal comes before the save: a refused calculation leaves the stored load list as it was.
  ReabreFrete(Q_VerificaTipoTabelaFrete);
  // Type "K" is refused whatever the other data are, because this screen does not calculate tables
  // by kg band.
  if (CampoTexto(Q_VerificaTipoTabelaFrete, "TIPO_VALOR") == "K") {
    ui::MessageDlg("ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no "
                   "programa de Fechamento Frete Venda.",
                   ui::mtError, ui::mbOK);
    return;
  }
  if (FreteFechado()) {
    ui::MessageDlg("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação "
                   "deverá ser desfeito o fechamento do mesmo !",
                   ui::mtError, ui::mbOK);
    return;
  }
  // The message takes the field's name from the label, whose text changes with the type of table,
  // so the clerk reads the name shown on the screen.
  if (Numero(Valor("VALOR_FRETE_TABELA")) == 0) {
    ui::MessageDlg("ATENÇÃO: Para calcular o frete é necessário informar o " + lblValorFreteTabela->Caption() +
                       ", existente no quadro \"Fretes\" !",
                   ui::mtError, ui::mbOK);
    return;
  }
  // From here on the data are written: the load list first, then a pending order row, then the
  // calculation in the database.
  if (Romaneio().State() == db::DataSetState::Edit) SalvaRomaneio();
  validarFreteContainer();
  if (Q_FretePedidoAutomatico.Active() && Editando(Q_FretePedidoAutomatico)) Q_FretePedidoAutomatico.Post();
  Sessao().ExecuteWith("BEGIN\nTALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(:SEQUENCIAL_ROMANEIO);\nEND;",
                       {{"SEQUENCIAL_ROMANEIO", Valor("SEQUENCIAL_ROMANEIO")}});
  // Reopening is what brings the procedure's results to the screen. The type query stands before
  // the distance, and the distance before the price table at the end, because each takes a value
  // from the previous one.
  ReabreFrete(Q_FretePedidoAutomatico);
  ReabreFrete(Qr_TipoTabelaFrete);
  ReabreFrete(Q_Distancia_km);
  ReabreFrete(Q_ValorFrete);
  ui::MessageDlg("Frete Calculado !", ui::mtInformation, ui::mbOK);
  ReabreFrete(Q_TabelaPreco);
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(ui::Component*) {
  // Carrier and vehicle are required both for closing and for reopening, as the checks come before
  // the direction is known.
  if (Numero(Valor("SEQUENCIAL_TRANSPORTADORA")) <= 0) {
    ui::MessageDlg("Atenção! É necessário informar a Transportadora. Por favor verifique.", ui::mtWarning, ui::mbOK);
    return;
  }
  if (Numero(Valor("CODIGO_VEICULO")) <= 0) {
    ui::MessageDlg("Atenção! É necessário informar o Veículo. Por favor verifique.", ui::mtWarning, ui::mbOK);
    return;
  }
  // One button serves both directions. The state is read once, so the question asked and the
  // action taken agree.
  const bool fechado = FreteFechado();
  const std::string pergunta =
      fechado ? "Deseja desfazer o fechamento do cálculo do frete ?" : "Deseja fechar o cálculo do frete ?";
  if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  db::Query& r = Romaneio();
  if (r.State() != db::DataSetState::Edit) return;
  if (fechado) {
    // Date and user are set and cleared together; the date is what FreteFechado looks at.
    r.FieldByName("DATA_FECHAMENTO_FRETE").SetValue(db::Value());
    r.FieldByName("USUARIO_FECHAMENTO_FRETE").SetValue(db::Value());
  } else {
    // The server's clock is used, so the closing time does not depend on the workstation.
    r.FieldByName("DATA_FECHAMENTO_FRETE").SetAsDateTime(DataHoraServidor());
    r.FieldByName("USUARIO_FECHAMENTO_FRETE").SetValue(db::Value(UsuarioAtual()));
  }
  // Saved at once, and the buttons are settled afterwards because caption and permissions depend
  // on the new closing date.
  SalvaRomaneio();
  HabilitaBotoesFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(ui::Component*) {
  // Pending edits are stored first, so the login and the change screen start from a saved load
  // list.
  SalvaRomaneio();
  TF_Login_Confirmacao* login = ui::Form::Create<TF_Login_Confirmacao>(this);
  // Frees the login form on each way out, including the early returns and an exception.
  struct Libera {
    TF_Login_Confirmacao* l;
    ~Libera() { ui::Free(l); }
  } libera{login};
  login->ShowModal();
  if (!login->conectou) return;
  // Falls back to the typed name when the login form gives no current user.
  const std::string usuario = login->current_user.empty() ? login->Usuario->Text() : login->current_user;
  // The permission checked is that of the person who has just confirmed, who may differ from the
  // one using the program. A null permission counts as none.
  const db::Value permite = Sessao().QueryValue(
      "SELECT /*PRG#4407*/ f.permite_fechamento_frete_venda FROM talvo_rh.funcionario f WHERE username = :usuario",
      {{"usuario", usuario}});
  if (Numero(permite) != 1) {
    ui::MessageDlg("Usuário sem permissão para alterar o frete !", ui::mtError, ui::mbOK);
    return;
  }
  TF_Faturamento& fat = Faturamento();
  fat.GravandoFreteRomaneio = true;
  // Local objects are destroyed in reverse order: the change screen is freed first, then this one
  // clears the flag and puts the load list back in edit, and the login form goes last. An
  // exception in the change screen therefore cannot leave the flag on.
  struct Desliga {
    TF_Faturamento& f;
    TF_Faturamento_Detalhe_Romaneio& t;
    ~Desliga() {
      f.GravandoFreteRomaneio = false;
      t.AtualizaAposAcao("o romaneio", [this] { t.EditaRomaneio(); });
    }
  } desliga{fat, *this};
  TF_Faturamento_Detalhe_Romaneio_Frete* tela = ui::Form::Create<TF_Faturamento_Detalhe_Romaneio_Frete>(this);
  struct LiberaTela {
    TF_Faturamento_Detalhe_Romaneio_Frete* t;
    ~LiberaTela() { ui::Free(t); }
  } liberaTela{tela};
  tela->AlteraRegistro(Romaneio());
}

// --- the table value and the per-order rows ------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::dbeValorFreteTabelaExit(ui::Component*) {
  if (!F_Faturamento || !Faturamento().frete) return;
  Faturamento().grava_romaneio = false;
  if (ParametroFrete("CALCULA_FRETE_AUTOMATICO") == 0) {
    if (Numero(Valor("CODIGO_VEICULO")) <= 0) {
      ui::MessageDlg("ATENÇÃO! É necessário informar o veículo.", ui::mtWarning, ui::mbOK);
      return;
    }
    // The container question comes before the recalculation, and its answer may already change
    // VALOR_FRETE and put the record in edit.
    validarFreteContainer();
    RecalculaFreteRomaneio();
    // The retention is based on each order's freight, which the recalculation has just changed, so
    // it has to be worked out again for the interstate orders.
    if (vReterICMSFrete && cPedidoFrete) {
      // Each update goes straight to the order's row in the database, so the query being walked is
      // not altered on the way; reopening it after the loop brings the new figures to the grid.
      for (Q_PedidoFrete.First(); !Q_PedidoFrete.Eof(); Q_PedidoFrete.Next()) {
        if (Campo(Q_PedidoFrete, "PEDIDO_INTERESTADUAL") != 1) continue;
        const double aliquota = Campo(Q_PedidoFrete, "FRETE_ALIQUOTA_ICMS_RETENCAO");
        // The code is stored as text; anything that does not yield a positive number leads to the
        // company's default below.
        const double cfop = NumeroOuPadrao(CampoTexto(Q_PedidoFrete, "FRETE_CFOP_RETENCAO"), 0);
        cPedidoFrete->FSeqPedido = Campo(Q_PedidoFrete, "SEQUENCIAL_PEDIDO");
        cPedidoFrete->FBase = Campo(Q_PedidoFrete, "FRETE_PEDIDO");
        // A rate entered on the order goes before the company's parameter. An order with freight
        // 250.00 and no rate of its own, under a parameter of 12, has 30.00 withheld.
        cPedidoFrete->FAliquota = aliquota > 0 ? aliquota : ParametroFrete("RETENCAO_ICMS_FRETE_ALIQUOTA");
        cPedidoFrete->FCFOP = cfop > 0 ? cfop : ParametroFrete("RETENCAO_ICMS_FRETE_CFOP");
        cPedidoFrete->FIndexGrid = Q_PedidoFrete.RecNo();
        cPedidoFrete->CalcularManualRetencaoICMSFrete(true);
      }
      ReabreFrete(Q_PedidoFrete);
    }
  }
  // Outside the mode test, so the stored total is refreshed in automatic mode as well.
  ReabreFrete(Q_ValorFrete);
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteBeforePost(db::DataSet& d) {
  // Taken before the post, because once the row has been applied and its cache committed, the
  // field no longer gives the earlier flag.
  oldRateioFreteManual = d.FieldByName("RATEIO_FRETE").OldValue();
}

void TF_Faturamento_Detalhe_Romaneio::GravaLinhaFrete(db::DataSet& d) {
  db::Database* base = &DataModule_Library->Database1;
  // Starts a transaction of its own when none is running. Inside a caller's transaction it neither
  // commits nor rolls back, leaving that decision to the caller.
  const bool propria = !base->InTransaction();
  if (propria) base->StartTransaction();
  try {
    d.ApplyUpdates();
    if (propria && base->InTransaction()) base->Commit();
  } catch (...) {
    if (propria && base->InTransaction()) base->Rollback();
    throw;
  }
  // Clears the cached change after it has been stored. On failure the exception leaves before this
  // line, so the change remains pending in the cache.
  d.CommitUpdates();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost(db::DataSet& d) {
  // The row is stored first; the recalculation that follows reads the database and has to find it
  // there.
  GravaLinhaFrete(d);
  // Copied now and captured by value, because the dispatched code reopens the query and loses the
  // posted row's position.
  const db::Value novoRateio = d.FieldByName("RATEIO_FRETE").Value();
  // The query is reopened in a dispatched call, not inside its own AfterPost, where the dataset is
  // still finishing the post.
  ui::Dispatch(this, [this, novoRateio] {
    ReabreFrete(Q_PedidoFrete);
    db::Query& r = Romaneio();
    if (Editando(r)) {
      // The totals can have changed the load list when the query was reopened, so it is saved
      // before they are compared.
      SalvaRomaneio();
      const db::Value total = Q_PedidoFrete.IsEmpty() ? db::Value(0.0)
                                                      : Q_PedidoFrete.FieldByName("DESPESA_ADICIONAL_TOTAL").Value();
      // If two orders have expenses of 50 and 30 and the load list still holds 50, the total of 80
      // goes to both expense fields and the freight is recalculated. With an equal total, the
      // recalculation happens only if the apportionment flag changed; other edits, such as the
      // retention base, do not trigger it.
      if (Numero(total) != Numero(Valor("DESPESA_ADICIONAL_PEDIDO"))) {
        r.FieldByName("DESPESA_ADICIONAL_PEDIDO").SetValue(total);
        r.FieldByName("DESPESA_ADICIONAL_FRETE").SetValue(total);
        RecalculaFreteRomaneio();
      } else if (Numero(novoRateio) != Numero(oldRateioFreteManual)) {
        RecalculaFreteRomaneio();
      }
    }
    // Reads the rows once more, so the grid shows stored values whichever path was taken above.
    ReabreFrete(Q_PedidoFrete);
  });
}

// Storing the row is enough in this mode: the freight is calculated again when the clerk presses
// the button.
void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterPost(db::DataSet& d) { GravaLinhaFrete(d); }
