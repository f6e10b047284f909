// "Comprovantes" of both managers: the delivery receipts of the ticked invoices
// (13 item lines a break, each break in two copies, the totals on the last
// break of an invoice) and the list of their stubs, after the receipt options
// dialog of the printed-documents subsystem.
#include "edoc/U_eDocComprovantes.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "edoc/U_eDoc_Frame.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace comprovante {

namespace {

// The function-local static is built on first use, so a hook may be installed during program
// start-up without depending on the order in which source files initialise. It starts empty, which
// MostraDialogo reads as "no dialog installed". The reference lets DefineDialogo swap the content
// in place.
DialogoFn& Dialogo() {
  static DialogoFn fn;
  return fn;
}

// Field names in this design must match the columns of the "comprovantes" and "itens" tables built
// in imprimeComprovante. A copy takes 35 + 5 + 13 x 4 + 30 + 4 = 126 mm, so two copies use 252 of
// the 281 mm between the margins; recheck that sum before raising a band height or the lines per
// break. PREENCHIMENTO lies over ROTULO_ITENS and the totals at the same y, so a row must fill one
// or the other.
const char* kModeloComprovante = R"JSON({
  "titulo": "Comprovante de Entrega",
  "dados": "comprovantes",
  "imprimeSeVazio": false,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 7},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 8, "direita": 8, "topo": 8, "base": 8}},
  "grupos": [{"campo": "CHAVE", "porPagina": 2,
    "cabecalho": {"altura": 0, "elementos": []}, "rodape": {"altura": 4, "elementos": []}}],
  "bandas": {
    "detalhe": {"altura": 35, "elementos": [
      {"tipo": "retangulo", "x": 0, "y": 0, "largura": 194, "altura": 34},
      {"tipo": "imagem", "x": 1, "y": 1, "largura": 24, "altura": 14, "imagem": "logotipo"},
      {"tipo": "texto", "x": 27, "y": 1, "largura": 110, "altura": 6, "texto": "COMPROVANTE DE ENTREGA",
       "fonte": {"tamanho": 11, "negrito": true}},
      {"tipo": "campo", "x": 150, "y": 1, "largura": 42, "altura": 5, "campo": "VIA", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 150, "y": 6, "largura": 42, "altura": 4,
       "texto": "Parte [QUEBRA] de [QUEBRA_FINAL]", "alinhamento": "direita"},
      {"tipo": "campo", "x": 27, "y": 8, "largura": 120, "altura": 4, "campo": "EMITENTE", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 27, "y": 12, "largura": 120, "altura": 4, "texto": "CNPJ: [CNPJ_EMITENTE]  [CIDADE_EMITENTE]"},
      {"tipo": "texto", "x": 1, "y": 16, "largura": 95, "altura": 4,
       "texto": "Nota Fiscal: [NUMERO_DOCUMENTO] Série: [SERIE_DOCUMENTO]"},
      {"tipo": "texto", "x": 97, "y": 16, "largura": 95, "altura": 4,
       "texto": "Emissão: [DATA_EMISSAO_TEXTO]  Pedido: [SEQUENCIAL_PEDIDO]  Romaneio: [SEQUENCIAL_ROMANEIO]"},
      {"tipo": "texto", "x": 1, "y": 20, "largura": 120, "altura": 4, "texto": "Cliente: [CLIENTE] ([CNPJ_CLIENTE])"},
      {"tipo": "campo", "x": 122, "y": 20, "largura": 70, "altura": 4, "campo": "CIDADE_CLIENTE"},
      {"tipo": "texto", "x": 1, "y": 24, "largura": 95, "altura": 4,
       "texto": "Cond. Pagamento: [CONDICAO_PAGAMENTO]  Cobrança: [ESPECIE_COBRANCA]"},
      {"tipo": "texto", "x": 97, "y": 24, "largura": 95, "altura": 4,
       "texto": "Motorista: [MOTORISTA]  Placa: [PLACA]  Região: [REGIAO]"},
      {"tipo": "texto", "x": 1, "y": 28, "largura": 120, "altura": 4, "texto": "Representante: [REPRESENTANTE]"},
      {"tipo": "texto", "x": 122, "y": 28, "largura": 70, "altura": 4,
       "texto": "Ordem de Carregamento: [ORDEM_CARREGAMENTO]"}]}
  },
  "subdetalhes": [{"dados": "itens",
    "cabecalho": {"altura": 5, "elementos": [
      {"tipo": "texto", "x": 1, "y": 0.5, "largura": 8, "altura": 4, "texto": "Item", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 10, "y": 0.5, "largura": 18, "altura": 4, "texto": "Código", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 29, "y": 0.5, "largura": 78, "altura": 4, "texto": "Descrição", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 108, "y": 0.5, "largura": 10, "altura": 4, "texto": "Un.", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 119, "y": 0.5, "largura": 16, "altura": 4, "texto": "Volumes", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 136, "y": 0.5, "largura": 18, "altura": 4, "texto": "Peso", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 155, "y": 0.5, "largura": 17, "altura": 4, "texto": "Unitário", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 173, "y": 0.5, "largura": 20, "altura": 4, "texto": "Total", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "linha", "x": 0, "y": 4.8, "largura": 194, "altura": 0}]},
    "detalhe": {"altura": 4, "elementos": [
      {"tipo": "campo", "x": 1, "y": 0, "largura": 8, "altura": 4, "campo": "LINHA", "formato": "0"},
      {"tipo": "campo", "x": 10, "y": 0, "largura": 18, "altura": 4, "campo": "CODIGO_PRODUTO", "formato": "0"},
      {"tipo": "campo", "x": 29, "y": 0, "largura": 78, "altura": 4, "campo": "DESCRICAO_PRODUTO"},
      {"tipo": "campo", "x": 108, "y": 0, "largura": 10, "altura": 4, "campo": "UNIDADE"},
      {"tipo": "campo", "x": 119, "y": 0, "largura": 16, "altura": 4, "campo": "VOLUMES", "formato": "#,##0.###",
       "alinhamento": "direita"},
      {"tipo": "campo", "x": 136, "y": 0, "largura": 18, "altura": 4, "campo": "PESO", "formato": "#,##0.000",
       "alinhamento": "direita"},
      {"tipo": "campo", "x": 155, "y": 0, "largura": 17, "altura": 4, "campo": "VALOR_UNITARIO", "formato": "#,##0.00",
       "alinhamento": "direita"},
      {"tipo": "campo", "x": 173, "y": 0, "largura": 20, "altura": 4, "campo": "TOTAL_LINHA", "formato": "#,##0.00",
       "alinhamento": "direita"}]},
    "rodape": {"altura": 30, "elementos": [
      {"tipo": "linha", "x": 0, "y": 0.5, "largura": 194, "altura": 0},
      {"tipo": "campo", "x": 1, "y": 1, "largura": 192, "altura": 4, "campo": "PREENCHIMENTO"},
      {"tipo": "campo", "x": 1, "y": 1, "largura": 40, "altura": 4, "campo": "ROTULO_ITENS"},
      {"tipo": "campo", "x": 119, "y": 1, "largura": 16, "altura": 4, "campo": "TOTAL_VOLUMES", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 136, "y": 1, "largura": 18, "altura": 4, "campo": "TOTAL_PESO", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 173, "y": 1, "largura": 20, "altura": 4, "campo": "TOTAL_VALOR", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "campo", "x": 1, "y": 6, "largura": 192, "altura": 4, "campo": "TITULOS"},
      {"tipo": "campo", "x": 1, "y": 11, "largura": 192, "altura": 4, "campo": "RECIBO"},
      {"tipo": "linha", "x": 10, "y": 24, "largura": 80, "altura": 0},
      {"tipo": "texto", "x": 10, "y": 25, "largura": 80, "altura": 4, "texto": "Data / Assinatura do Recebedor",
       "alinhamento": "centro"},
      {"tipo": "linha", "x": 104, "y": 24, "largura": 80, "altura": 0},
      {"tipo": "texto", "x": 104, "y": 25, "largura": 80, "altura": 4, "texto": "Carimbo / RG", "alinhamento": "centro"}]}
  }]
})JSON";

// The columns come from the "canhotos" table by name. Each row is 8 mm high with its rule at y 6,
// which leaves room to sign by hand; a lower row would fit more invoices but squeeze the
// signatures.
const char* kModeloCanhotos = R"JSON({
  "titulo": "Relação de Canhotos",
  "dados": "canhotos",
  "imprimeSeVazio": false,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "pagina": {"tamanho": "A4", "orientacao": "retrato",
             "margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "bandas": {
    "cabecalhoPagina": {"altura": 18, "elementos": [
      {"tipo": "imagem", "x": 0, "y": 0, "largura": 24, "altura": 14, "imagem": "logotipo"},
      {"tipo": "texto", "x": 26, "y": 2, "largura": 140, "altura": 7, "texto": "Relação de Canhotos",
       "fonte": {"tamanho": 12, "negrito": true}},
      {"tipo": "texto", "x": 150, "y": 2, "largura": 40, "altura": 4, "texto": "Página: [Pagina]",
       "alinhamento": "direita"},
      {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}]},
    "cabecalhoColunas": {"altura": 5, "elementos": [
      {"tipo": "texto", "x": 0, "y": 0, "largura": 20, "altura": 4, "texto": "Nota", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 21, "y": 0, "largura": 10, "altura": 4, "texto": "Série", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 32, "y": 0, "largura": 20, "altura": 4, "texto": "Emissão", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 53, "y": 0, "largura": 75, "altura": 4, "texto": "Cliente", "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 129, "y": 0, "largura": 22, "altura": 4, "texto": "Valor", "alinhamento": "direita",
       "fonte": {"negrito": true}},
      {"tipo": "texto", "x": 153, "y": 0, "largura": 37, "altura": 4, "texto": "Assinatura", "fonte": {"negrito": true}}]},
    "detalhe": {"altura": 8, "elementos": [
      {"tipo": "campo", "x": 0, "y": 2, "largura": 20, "altura": 4, "campo": "NUMERO_DOCUMENTO", "formato": "0"},
      {"tipo": "campo", "x": 21, "y": 2, "largura": 10, "altura": 4, "campo": "SERIE_DOCUMENTO"},
      {"tipo": "campo", "x": 32, "y": 2, "largura": 20, "altura": 4, "campo": "DATA_EMISSAO", "formato": "dd/mm/yyyy"},
      {"tipo": "campo", "x": 53, "y": 2, "largura": 75, "altura": 4, "campo": "NOME_DEST"},
      {"tipo": "campo", "x": 129, "y": 2, "largura": 22, "altura": 4, "campo": "VALOR_TOTAL", "formato": "#,##0.00",
       "alinhamento": "direita"},
      {"tipo": "linha", "x": 153, "y": 6, "largura": 37, "altura": 0}]}
  }
})JSON";

}  // namespace

// Splits each invoice into numbered parts of at most `linhas` items, keeping the order of the
// input. With 13 lines a part, 30 items give 1-13, 14-26 and 27-30, each marked as part p of 3.
// `linhas` must be above zero because it is the divisor.
std::vector<Quebra> Quebras(const std::vector<std::pair<double, int>>& linhasPorNota, int linhas) {
  std::vector<Quebra> r;
  for (const auto& [id, n] : linhasPorNota) {
    // Integer division rounded up: 13 items give 25 / 13 = 1 part, 14 give 26 / 13 = 2. An invoice
    // without items still gets one part, so it still prints a receipt.
    const int partes = n <= 0 ? 1 : (n + linhas - 1) / linhas;
    // The bounds are 1-based and inclusive. For an invoice without items they come out as 1 to 0,
    // an empty range that makes the detail loop add no item line.
    for (int p = 1; p <= partes; ++p)
      r.push_back({id, p, partes, (p - 1) * linhas + 1, std::min(n, p * linhas)});
  }
  return r;
}

// Rounds to two decimals and leaves the grouping to the text overload, which looks for a point as
// the decimal separator. snprintf cuts the text at the buffer's size instead of writing past it.
std::string ValorRecibo(double valor) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", valor);
  return ValorRecibo(std::string(buf));
}

// Turns a plain decimal text into the Brazilian form without passing through floating point:
// "1234567.89" becomes "1.234.567,89". The decimals are copied as they come, neither rounded nor
// padded.
std::string ValorRecibo(const std::string& decimal) {
  // The sign is set aside before grouping because it would count as a digit: "-123" has four
  // characters and would come out as "-.123,00".
  const bool negativo = !decimal.empty() && decimal[0] == '-';
  std::string s = negativo ? decimal.substr(1) : decimal;
  // Guarantees a point for the two searches below. An amount such as "1500" becomes "1500.00" and
  // then "1.500,00"; an empty text ends as ",00".
  if (s.find('.') == std::string::npos) s += ".00";
  const std::string inteiro = s.substr(0, s.find('.'));
  std::string agrupado;
  for (size_t i = 0; i < inteiro.size(); ++i) {
    // A separator goes in wherever the digits still to come are a multiple of three, except at the
    // front. For 1234567 that is before the 2 (six left) and before the 5 (three left).
    if (i > 0 && (inteiro.size() - i) % 3 == 0) agrupado += '.';
    agrupado += inteiro[i];
  }
  return (negativo ? "-" : "") + agrupado + "," + s.substr(s.find('.') + 1);
}

// Installs the options dialog and hands back the one that was there, so a caller can put it back
// later. Passing an empty function removes the dialog.
DialogoFn DefineDialogo(DialogoFn fn) {
  std::swap(Dialogo(), fn);
  return fn;
}

// An empty result means there are no options to print with, and btnComprovanteClick then stops
// without printing. With no dialog installed the user is told so first and the result is the same.
std::optional<Opcoes> MostraDialogo(ui::Component* owner) {
  if (Dialogo()) return Dialogo()(owner);
  FuncaoNaoDisponivel("Comprovantes - Opções de Impressão");
  return std::nullopt;
}

// The JSON is parsed anew on each call, so a caller may change the model it receives without
// touching the next run.
report::Modelo ModeloComprovante() { return report::Modelo::DeJson(kModeloComprovante); }
report::Modelo ModeloCanhotos() { return report::Modelo::DeJson(kModeloCanhotos); }

}  // namespace comprovante

namespace {

// Direct statements on the scratch table go through the same Database1 as the queries here, which
// have to see the rows that these statements insert and delete.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// The receipt lines of one invoice in their order: an item sold by the kilo
// shows its pieces as volumes (1 when none is recorded) and its quantity as
// weight; the line total is the billed quantity times the price plus the ICMS-ST.
constexpr const char* kSqlItens = R"SQL(
SELECT I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_PRODUTO CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO,
       NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, P.UNIDADE) UNIDADE,
       CASE WHEN UPPER(NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, P.UNIDADE)) = 'KG'
            THEN NVL(NULLIF((SELECT SUM(L.QUANTIDADE) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L
                              WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO), 0), 1)
            ELSE NVL(I.QUANTIDADE, 0) END VOLUMES,
       CASE WHEN UPPER(NVL(I.CODIGO_UNIDADE_MEDIDA_FATURAM, P.UNIDADE)) = 'KG'
            THEN NVL(I.QUANTIDADE, 0) ELSE NVL(I.PESO, 0) END PESO,
       I.VALOR_UNITARIO,
       ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) + NVL(I.VALOR_ICMS_SUBSTITUICAO, 0), 2) TOTAL_LINHA
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_MAT.PRODUTO P ON P.CODIGO_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.ID_ITEM_SAIDA_PRODUTO
)SQL";

// The receipt's header: issuer, client, representative, loading order and, for automatic billing (origin
// "A"), the order's and load list's data; a manual invoice takes its order's
// or else its own, without driver.
constexpr const char* kSqlCabecalho = R"SQL(
SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE_DOCUMENTO, NF.DATA_EMISSAO,
       E.RAZAO_SOCIAL EMITENTE, E.CNPJ CNPJ_EMITENTE, E.CIDADE || ' - ' || E.UF CIDADE_EMITENTE,
       C.RAZAO_SOCIAL CLIENTE, C.CGC CNPJ_CLIENTE, C.CIDADE || ' - ' || C.UF CIDADE_CLIENTE,
       NS.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_ROMANEIO, NS.ORIGEM,
       CP.DESCRICAO CONDICAO_PAGAMENTO,
       NVL(EC.DESCRICAO, (SELECT MAX(EX.DESCRICAO) FROM TALVO_FIN.TITULO_RECEBER T
                           JOIN TALVO_FIN.ESPECIE_COBRANCA EX ON EX.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
                          WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) ESPECIE_COBRANCA,
       RP.RAZAO_SOCIAL REPRESENTANTE, PE.ORDEM_CARREGAMENTO,
       DECODE(NS.ORIGEM, 'M', NULL, R.MOTORISTA_NOME) MOTORISTA,
       DECODE(NS.ORIGEM, 'M', NULL, R.PLACA_VEICULO) PLACA,
       RV.DESCRICAO REGIAO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN TALVO_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
  LEFT JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PE.CODIGO_REPRESENTANTE
  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP
    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(PE.SEQUENCIAL_CONDICAO_PAGAMENTO, NS.SEQUENCIAL_CONDICAO_PAGAMENTO)
  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PE.ID_ESPECIE_COBRANCA
  LEFT JOIN TALVO_VEN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = NVL(PE.SEQUENCIAL_REGIAO_VENDA, R.SEQUENCIAL_REGIAO_VENDA)
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
)SQL";

// The totals of the lines, summed by the database's decimal rules.
constexpr const char* kSqlTotal =
    "SELECT COUNT(*) ITENS, SUM(X.VOLUMES) VOLUMES, SUM(X.PESO) PESO, SUM(X.TOTAL_LINHA) TOTAL,"
    "       TO_CHAR(NVL(SUM(X.TOTAL_LINHA), 0), 'FM999999999999990.00') TOTAL_TEXTO FROM (";

// Due date first, then number, so the instalments read in the order they fall due. An invoice
// without titles returns no row and its TITULOS line stays blank.
constexpr const char* kSqlTitulos = R"SQL(
SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO
)SQL";

// Scratch key 13 must hold invoice ids when this runs. The inner join drops invoices without an
// outgoing note, and the ESPECIE test keeps only those of kind NFE. The recipient's name stored on
// the invoice wins over the one in the client table.
constexpr const char* kSqlCanhotos = R"SQL(
SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE_DOCUMENTO, NF.DATA_EMISSAO,
       NVL(NF.NOME_DEST, C.RAZAO_SOCIAL) NOME_DEST, NF.VALOR_TOTAL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 13)
   AND UPPER(NS.ESPECIE) = 'NFE'
 ORDER BY NF.NUMERO_DOCUMENTO
)SQL";

// Null becomes empty text, so optional columns such as the order or the load list print as blanks.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// Null counts as zero. This matters for the totals of an invoice without items, where SUM over no
// rows gives null.
std::string Decimal(const db::Value& v, const char* mascara) {
  return db::FormatFloat(mascara, v.IsNull() ? 0.0 : v.AsFloat());
}

// A dataset's current row as a list of values in the order of `campos`.
std::vector<db::Value> Linha(db::Query& q, const std::vector<std::string>& campos) {
  // The values carry no names, so `campos` must follow the column order of the table that receives
  // the row. Changing one list without the other would put values under the wrong headings.
  std::vector<db::Value> r;
  for (const std::string& c : campos) r.push_back(q.FieldByName(c).Value());
  return r;
}

// Opens a preview of the report or sends it to the printer.
void Saida(report::Relatorio& r, bool visualiza) {
  // The printer path ends here and creates no window.
  if (!visualiza) {
    r.Imprime();
    return;
  }
  auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
  // Frees the preview when the scope ends, also when Execute throws, so a failed preview leaves no
  // form behind.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{preview};
  preview->Execute(r);
}

}  // namespace

// Works in a fixed order: take the selection, remove the refused notes from scratch key 1, ask for
// the options, then print. The print methods do not repeat the status check, so calling
// imprimeComprovante directly skips the refusal made here.
void TF_eDoc_Frame::btnComprovanteClick(ui::Component*) {
  try {
    db::Query& selecao = *selecionarNFe();
    if (selecao.IsEmpty()) {
      ui::MessageDlg("Nenhum Documento Selecionado para Impressão do Comprovante!", ui::mtWarning, ui::mbOK);
      return;
    }
    // Typed notes of normal emission whose category does not issue documents without fiscal value are refused.
    db::Query recusadas(&DataModule_Library->Database1);
    // The NVL calls decide how missing data counts. A null SITUACAO compared with NOT IN would be
    // neither true nor false and the note would slip through, so it is turned into a blank and
    // refused. A null FORMA_EMISSAO counts as 1, and a note with no category counts as one whose
    // flag is 0.
    recusadas.SQL().SetText(
        "SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO FROM TALVO_NFE.NOTA_FISCAL NF "
        "LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
        "LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO C "
        "  ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, NF.CATEGORIA) "
        "WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) "
        "AND NVL(NF.SITUACAO, ' ') NOT IN ('A', 'C') AND NVL(NF.FORMA_EMISSAO, 1) = 1 "
        "AND NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 0 ORDER BY NF.NUMERO_DOCUMENTO");
    recusadas.Open();
    // Numbers are collected for the message and ids for the deletes, so the scratch rows that this
    // query reads are only removed after it has been read to the end.
    std::string numeros;
    std::vector<double> ids;
    for (; !recusadas.Eof(); recusadas.Next()) {
      numeros += (numeros.empty() ? "" : ", ") + db::FormatNumber(recusadas.FieldByName("NUMERO_DOCUMENTO").AsFloat());
      ids.push_back(recusadas.FieldByName("ID_NOTA_FISCAL").AsFloat());
    }
    if (!ids.empty()) {
      // The refused notes leave the selection; the accepted ones still get their receipts.
      for (double id : ids)
        Sessao().ExecuteWith("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = :id", {{"id", id}});
      // Counted after the deletes, because the answer sets both the wording of the message and
      // whether the run goes on. With three notes ticked and one refused, two remain and the extra
      // sentence is shown.
      const bool restam = Sessao().QueryValue("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1", {}).AsInteger() > 0;
      ui::MessageDlg("Não é permitido imprimir o Comprovante da(s) nota(s) " + numeros +
                         " pois somente é permitido para notas Autorizadas ou Canceladas!" +
                         (restam ? "\rOs Comprovantes das demais notas selecionadas serão impressos." : ""),
                     ui::mtWarning, ui::mbOK);
      if (!restam) return;
      // The dataset was opened before the deletes, so it is run again to read the selection as it
      // stands now.
      selecao.Close();
      selecao.Open();
    }
    // imprimeComprovante adds order numbers to key 13 but does not empty it, so rows of an earlier
    // run have to go before it starts.
    LimpaClausulaIn(13);
    const std::optional<comprovante::Opcoes> opcoes = comprovante::MostraDialogo(this);
    // No options means that nothing is printed and no message is shown from here.
    if (!opcoes) return;
    // The 13 is the number of item lines in a break, unrelated to the scratch key 13 of the line
    // that clears it. The receipts come before the stubs because the stub list empties that key
    // and fills it with invoice ids in place of the orders.
    if (opcoes->comprovanteEntrega) imprimeComprovante(13, opcoes->visualiza);
    if (opcoes->relacaoCanhotos) imprimeRelacaoCanhotos(opcoes->visualiza);
  } catch (const ui::EAbort&) {
  } catch (const std::exception& e) {
    // EAbort is caught by the empty handler before this one, so a deliberate abort ends quietly.
    // Other standard exceptions go both to the screen's log and to a message box.
    exibirLog("Falha na impressão dos comprovantes: " + std::string(e.what()), clLogVermelho);
    ui::MessageDlg("Falha na impressão dos comprovantes: " + std::string(e.what()), ui::mtError, ui::mbOK);
  }
}

// Reads the items of the invoices under key 1, cuts them into breaks, builds one master row per
// printed copy, and lets a callback supply each copy's item lines from memory. `linhas` is both
// the size of a break and the number of item rows that each copy is filled up to, and it must be
// above zero.
void TF_eDoc_Frame::imprimeComprovante(int linhas, bool visualiza) {
  using report::CampoFonte;
  using report::TipoCampo;
  db::Database* banco = &DataModule_Library->Database1;
  db::Query notas(banco);
  // The document number sets the printing order, which the count list, the breaks and the master
  // rows then carry through.
  notas.SQL().SetText(
      "SELECT NF.ID_NOTA_FISCAL FROM TALVO_NFE.NOTA_FISCAL NF "
      "WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1) "
      "ORDER BY NF.NUMERO_DOCUMENTO");
  notas.Open();
  const std::vector<std::string> camposItem = {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE",    "VOLUMES",
                                               "PESO",           "VALOR_UNITARIO",    "TOTAL_LINHA"};
  // Every invoice's lines, read once.
  std::map<double, std::vector<std::vector<db::Value>>> itens;
  // A list beside the map, because the map sorts by id and would lose the order by document
  // number.
  std::vector<std::pair<double, int>> contagem;
  for (; !notas.Eof(); notas.Next()) {
    const double id = notas.FieldByName("ID_NOTA_FISCAL").AsFloat();
    db::Query q(banco);
    q.SQL().SetText(kSqlItens);
    q.ParamByName("ID_NOTA_FISCAL").SetAsFloat(id);
    q.Open();
    // The index creates the entry even when the query finds no items. The count is then 0, and
    // Quebras turns that into one receipt with blank lines.
    auto& linhasNota = itens[id];
    for (; !q.Eof(); q.Next()) linhasNota.push_back(Linha(q, camposItem));
    contagem.emplace_back(id, static_cast<int>(linhasNota.size()));
  }
  // The count of item rows in memory fixes the bounds here, and the detail callback later uses the
  // same bounds on the same rows.
  const std::vector<comprovante::Quebra> quebras = comprovante::Quebras(contagem, linhas);

  // Rows are added by position, so this list and the Adiciona call below must change together.
  // ID_NOTA_FISCAL, INICIO and FIM are not printed; they tell the detail callback which items
  // belong to the copy.
  auto principal = std::make_unique<report::TabelaMemoria>(std::vector<CampoFonte>{
      {"CHAVE", TipoCampo::Inteiro},        {"ID_NOTA_FISCAL", TipoCampo::Numero},
      {"QUEBRA", TipoCampo::Inteiro},       {"QUEBRA_FINAL", TipoCampo::Inteiro},
      {"INICIO", TipoCampo::Inteiro},       {"FIM", TipoCampo::Inteiro},
      {"VIA"},                              {"NUMERO_DOCUMENTO"},
      {"SERIE_DOCUMENTO"},                  {"DATA_EMISSAO_TEXTO"},
      {"EMITENTE"},                         {"CNPJ_EMITENTE"},
      {"CIDADE_EMITENTE"},                  {"CLIENTE"},
      {"CNPJ_CLIENTE"},                     {"CIDADE_CLIENTE"},
      {"SEQUENCIAL_PEDIDO"},                {"SEQUENCIAL_ROMANEIO"},
      {"CONDICAO_PAGAMENTO"},               {"ESPECIE_COBRANCA"},
      {"MOTORISTA"},                        {"PLACA"},
      {"REGIAO"},                           {"REPRESENTANTE"},
      {"ORDEM_CARREGAMENTO"},               {"PREENCHIMENTO"},
      {"ROTULO_ITENS"},                     {"TOTAL_VOLUMES"},
      {"TOTAL_PESO"},                       {"TOTAL_VALOR"},
      {"TITULOS"},                          {"RECIBO"}});
  // Grows with each copy, not with each break. The design groups on CHAVE, so a number shared by
  // both copies of a break would merge them into one group.
  int chave = 0;
  for (const comprovante::Quebra& qb : quebras) {
    db::Query c(banco);
    c.SQL().SetText(kSqlCabecalho);
    c.ParamByName("ID_NOTA_FISCAL").SetAsFloat(qb.idNota);
    c.Open();
    const bool ultima = qb.quebra == qb.quebraFinal;
    std::string rotuloItens, volumes, peso, total, titulos, recibo;
    // A break that is not the last prints a row of dots where the totals would stand. On the last
    // break this is empty, because the totals take the same place.
    std::string preenchimento = ultima ? "" : std::string(120, '.');
    if (ultima) {
      db::Query t(banco);
      // The item query is wrapped whole, so the totals cover the full invoice and not only the
      // lines of the last break: with 30 items, part 3 lists four lines but totals all 30. Changes
      // to the item query's VOLUMES, PESO or TOTAL_LINHA columns reach the totals too.
      t.SQL().SetText(std::string(kSqlTotal) + kSqlItens + ") X");
      t.ParamByName("ID_NOTA_FISCAL").SetAsFloat(qb.idNota);
      t.Open();
      rotuloItens = "Itens: " + db::FormatNumber(t.FieldByName("ITENS").AsFloat());
      volumes = Decimal(t.FieldByName("VOLUMES").Value(), "#,##0.###");
      peso = Decimal(t.FieldByName("PESO").Value(), "#,##0.000");
      // The amount stays text from the database to the paper, so no binary rounding enters it. The
      // SQL mask writes a point and two decimals, the form that ValorRecibo expects, and gives
      // "0.00" for an invoice without items.
      total = comprovante::ValorRecibo(t.FieldByName("TOTAL_TEXTO").AsString());
      std::string cnpj = Texto(c.FieldByName("CNPJ_CLIENTE").Value());
      // An empty number does not go to the formatter; the receipt sentence then shows empty
      // parentheses after the client's name.
      const std::string cnpjFormatado = cnpj.empty() ? std::string() : FormataCnpj(cnpj);
      recibo = "Recebemos de " + Texto(c.FieldByName("CLIENTE").Value()) + " (" + cnpjFormatado +
               ") a importância de R$ " + comprovante::ValorRecibo(t.FieldByName("TOTAL_TEXTO").AsString());
      db::Query ti(banco);
      ti.SQL().SetText(kSqlTitulos);
      ti.ParamByName("ID_NOTA_FISCAL").SetAsFloat(qb.idNota);
      ti.Open();
      // The first title brings the label and the later ones only three spaces, so all of them run
      // on in a single text. Without titles not even the label is printed.
      for (; !ti.Eof(); ti.Next())
        titulos += (titulos.empty() ? "Títulos: " : "   ") + ti.FieldByName("NUMERO_TITULO").AsString() + " venc. " +
                   db::FormatDateTime("dd/mm/yyyy", ti.FieldByName("DATA_VENCIMENTO").AsDateTime()) + " R$ " +
                   Decimal(ti.FieldByName("VALOR").Value(), "#,##0.00");
    }
    const db::Value pedido = c.FieldByName("SEQUENCIAL_PEDIDO").Value();
    // The same order comes back with each break of an invoice and may be shared by several
    // invoices. Looking first keeps one row per order: an invoice of three breaks inserts on the
    // first and finds the row on the other two. Invoices without an order add nothing.
    if (!pedido.IsNull() &&
        Sessao()
                .QueryValue("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 13 AND NUMERO = :p", {{"p", pedido}})
                .AsInteger() == 0)
      InsereClausulaIn(13, TVariant::Float(pedido.AsFloat()));
    // The two copies of a break are added one after the other, and the design puts two groups on a
    // page, so both land on the same sheet: break 1 has keys 1 and 2, break 2 has 3 and 4.
    for (const char* via : {"1a. Via", "2a. Via"}) {
      // The values follow the field list of `principal` one by one. Both copies differ only in
      // CHAVE and VIA.
      principal->Adiciona({
          db::Value(++chave), db::Value(qb.idNota), db::Value(qb.quebra), db::Value(qb.quebraFinal),
          db::Value(qb.inicio), db::Value(qb.fim), db::Value(std::string(via)),
          db::Value(db::FormatNumber(c.FieldByName("NUMERO_DOCUMENTO").AsFloat())),
          c.FieldByName("SERIE_DOCUMENTO").Value(),
          db::Value(c.FieldByName("DATA_EMISSAO").IsNull()
                        ? std::string()
                        : db::FormatDateTime("dd/mm/yyyy", c.FieldByName("DATA_EMISSAO").AsDateTime())),
          c.FieldByName("EMITENTE").Value(), c.FieldByName("CNPJ_EMITENTE").Value(),
          c.FieldByName("CIDADE_EMITENTE").Value(), c.FieldByName("CLIENTE").Value(),
          c.FieldByName("CNPJ_CLIENTE").Value(), c.FieldByName("CIDADE_CLIENTE").Value(),
          db::Value(Texto(pedido)), db::Value(Texto(c.FieldByName("SEQUENCIAL_ROMANEIO").Value())),
          c.FieldByName("CONDICAO_PAGAMENTO").Value(), c.FieldByName("ESPECIE_COBRANCA").Value(),
          c.FieldByName("MOTORISTA").Value(), c.FieldByName("PLACA").Value(), c.FieldByName("REGIAO").Value(),
          c.FieldByName("REPRESENTANTE").Value(),
          db::Value(Texto(c.FieldByName("ORDEM_CARREGAMENTO").Value())), db::Value(preenchimento), db::Value(rotuloItens), db::Value(volumes), db::Value(peso), db::Value(total),
          db::Value(titulos), db::Value(recibo)});
    }
  }

  // This list owns the tables that the reports read from; those of earlier runs are released here
  // so that they don't pile up with each print.
  fontesComprovante_.clear();
  ppComprovante = report::Relatorio(comprovante::ModeloComprovante());
  ppComprovante.dados.Tabela("comprovantes", *principal);
  // The logo is optional: without one the picture is not registered under the name that the design
  // asks for, and the run goes on.
  if (auto logo = LogotipoEmpresa()) ppComprovante.dados.Imagem("logotipo", *logo);
  // Lines inicio to fim of the break's invoice, filled with blank lines up to
  // the break's size so every copy keeps the same height.
  const std::vector<CampoFonte> camposLinha = {
      {"LINHA", TipoCampo::Inteiro},   {"CODIGO_PRODUTO", TipoCampo::Numero}, {"DESCRICAO_PRODUTO"},
      {"UNIDADE"},                     {"VOLUMES", TipoCampo::Numero},        {"PESO", TipoCampo::Numero},
      {"VALOR_UNITARIO", TipoCampo::Numero}, {"TOTAL_LINHA", TipoCampo::Numero}};
  // Builds the item table for one master row. The map is moved into the callback, so the report
  // carries the items with it and `itens` must not be used in this method from here on. Both
  // copies of a break get their lines from this memory without another query.
  ppComprovante.dados.TabelaDetalhe(
      "itens", [itens = std::move(itens), camposLinha, linhas](const report::FonteDeLinhas& mestre) {
        auto t = std::make_unique<report::TabelaMemoria>(camposLinha);
        // The id, kept as a number in the master row, is the key of the map. The lookup needs
        // exactly the value stored while reading, so neither side may round or reformat it.
        const double id = mestre.Valor(static_cast<size_t>(mestre.IndiceDe("ID_NOTA_FISCAL"))).AsFloat();
        const int inicio = static_cast<int>(mestre.Valor(static_cast<size_t>(mestre.IndiceDe("INICIO"))).AsInteger());
        const int fim = static_cast<int>(mestre.Valor(static_cast<size_t>(mestre.IndiceDe("FIM"))).AsInteger());
        // A lookup that adds nothing: the captured map is constant inside the callback, and an id
        // not found simply leads to a copy of blank lines.
        const auto it = itens.find(id);
        // Counts the rows placed so far; the fill-up loop goes on from this number.
        int postas = 0;
        if (it != itens.end())
          for (int i = inicio; i <= fim && i <= static_cast<int>(it->second.size()); ++i, ++postas) {
            // The line number runs through the whole invoice, so part 2 starts at 14 rather than
            // at 1. It goes in front of the seven item values to match `camposLinha`, and the
            // index below is one less because the list starts at zero.
            std::vector<db::Value> l{db::Value(i)};
            for (const db::Value& v : it->second[static_cast<size_t>(i - 1)]) l.push_back(v);
            t->Adiciona(std::move(l));
          }
        // Part 3 of 30 items places four lines and gets nine blank ones, 13 in all. A blank row
        // still needs one null value per column.
        for (; postas < linhas; ++postas) t->Adiciona(std::vector<db::Value>(camposLinha.size()));
        return t;
      });
  // Moving the pointer leaves the table at its address, so what the report was given above still
  // points to it. The member keeps the table alive after this method ends.
  fontesComprovante_.push_back(std::move(principal));
  Saida(ppComprovante, visualiza);
}

// Lists the stubs of the selected invoices on its own scratch rows and its own query. It does not
// depend on the receipts having been printed before.
void TF_eDoc_Frame::imprimeRelacaoCanhotos(bool visualiza) {
  db::Query& selecao = Q_NFeSelecionada;
  // Key 13 may still hold the order numbers of the receipts. Left there, a number equal to some
  // invoice's id would bring that invoice into the list.
  LimpaClausulaIn(13);
  // Starts from the first row because the dataset may have been left on another one, and it ends
  // with the dataset past its last row.
  for (selecao.First(); !selecao.Eof(); selecao.Next())
    InsereClausulaIn(13, TVariant::Float(selecao.FieldByName("ID_NOTA_FISCAL").AsFloat()));
  db::Query Q_Canhotos(&DataModule_Library->Database1);
  Q_Canhotos.SQL().SetText(kSqlCanhotos);
  Q_Canhotos.Open();
  // When no selected invoice passes the filter, the method ends without a message and leaves
  // `ppCanhotos` as it was.
  if (Q_Canhotos.IsEmpty()) return;
  using report::CampoFonte;
  using report::TipoCampo;
  // Same order as the fields of the table below, since Linha passes values on by position.
  const std::vector<std::string> campos = {"NUMERO_DOCUMENTO", "SERIE_DOCUMENTO", "DATA_EMISSAO", "NOME_DEST",
                                           "VALOR_TOTAL"};
  auto t = std::make_unique<report::TabelaMemoria>(
      std::vector<CampoFonte>{{"NUMERO_DOCUMENTO", TipoCampo::Numero},
                              {"SERIE_DOCUMENTO"},
                              {"DATA_EMISSAO", TipoCampo::Data},
                              {"NOME_DEST"},
                              {"VALOR_TOTAL", TipoCampo::Numero}});
  for (; !Q_Canhotos.Eof(); Q_Canhotos.Next()) t->Adiciona(Linha(Q_Canhotos, campos));
  ppCanhotos = report::Relatorio(comprovante::ModeloCanhotos());
  ppCanhotos.dados.Tabela("canhotos", *t);
  if (auto logo = LogotipoEmpresa()) ppCanhotos.dados.Imagem("logotipo", *logo);
  // Added without clearing the list, because the table behind `ppComprovante` from the same click
  // may still be in it.
  fontesComprovante_.push_back(std::move(t));
  Saida(ppCanhotos, visualiza);
}
