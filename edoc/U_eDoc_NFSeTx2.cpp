/*
 * Gathers an invoice, its items, its receivable titles and its billing address by SQL and turns
 * them into a list of key=value lines, which becomes the invoice's document text only once it is
 * complete. AbreComNota opens each query here with the same single parameter, Texto turns a null
 * into empty text and Campo drops empty values, so a missing column simply leaves its key out. The
 * city decides between two sets of keys. Amounts are summed and formatted by the database and
 * travel as text; only the total to be spelled out becomes a double. The order of the lines
 * matters, because the INCLUIR and SALVAR markers open and close blocks.
 */
#include "edoc/U_eDoc_NFSeTx2.h"

#include <cstdio>
#include <stdexcept>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace {

// The invoice's receivable titles, by number, each amount as text and the
// running total summed by the database's decimal rules.
constexpr const char* kSqlTitulos = R"SQL(
SELECT T.NUMERO_TITULO, TO_CHAR(T.VALOR, 'FM999999999999990.00') VALOR, T.DATA_VENCIMENTO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY T.NUMERO_TITULO
)SQL";

// An aggregate without GROUP BY returns one row even when no title matches, so the caller may read
// it without testing for empty. The sum comes twice, as text for the layout and as a number for
// the spelled-out amount.
constexpr const char* kSqlTotalTitulos = R"SQL(
SELECT TO_CHAR(NVL(SUM(T.VALOR), 0), 'FM999999999999990.00') TOTAL, NVL(SUM(T.VALOR), 0) TOTAL_VALOR
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
)SQL";

// The billing columns win and the main address fills in where they are null. The joins are inner,
// so an invoice without an outgoing note or a client gives no row, and the caller then leaves the
// address empty.
constexpr const char* kSqlCobranca = R"SQL(
SELECT NVL(C.ENDERECO_COBRANCA, C.ENDERECO) ENDERECO, NVL(C.NUMERO_COBRANCA, C.NUMERO) NUMERO
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
)SQL";

// The federal withholdings of the service items: base (else total) times rate, each rounded.
#define NFSE_RETENCAO(base, aliquota) \
  "TO_CHAR(NVL(SUM(ROUND(NVL(" base ", I.VALOR_TOTAL) * NVL(" aliquota ", 0) / 100, 2)), 0), 'FM999999999990.00')"

// Rounding happens per item, before the sum: two items of 10.10 at 0.65% give 0.07 each, so 0.14,
// while 0.65% of 20.20 would round to 0.13. Passing NULL as the base makes the macro use the
// item's total. The left join keeps an invoice without items, whose sums then come out as zero.
// MAX reduces the description, unit price, rate and CFOP to one value each, chosen column by
// column.
constexpr const char* kSqlItensResumo =
    "SELECT NF.ID_NOTA_FISCAL,"
    "       " NFSE_RETENCAO("I.BASE_CALCULO_PIS", "I.ALIQUOTA_PIS") " PIS,"
    "       " NFSE_RETENCAO("I.BASE_CALCULO_COFINS", "I.ALIQUOTA_COFINS") " COFINS,"
    "       " NFSE_RETENCAO("NULL", "I.ALIQUOTA_CSLL") " CSLL,"
    "       " NFSE_RETENCAO("NULL", "I.ALIQUOTA_IR") " IR,"
    "       " NFSE_RETENCAO("NULL", "I.ALIQUOTA_INSS") " INSS,"
    "       TO_CHAR(NVL(SUM(I.QUANTIDADE), 0), 'FM999999999990.0000') QUANTIDADE,"
    "       MAX(I.DESCRICAO) DESCRICAO, TO_CHAR(MAX(I.VALOR_UNITARIO), 'FM99999999990.0000') VALOR_UNITARIO,"
    "       TO_CHAR(MAX(I.ALIQUOTA_ISS), 'FM99990.00') ALIQUOTA_ISS, MAX(I.CFOP) NATUREZA"
    "  FROM TALVO_NFE.NOTA_FISCAL NF"
    "  LEFT JOIN TALVO_NFE.ITEM_NOTA_FISCAL I ON I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
    " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"
    " GROUP BY NF.ID_NOTA_FISCAL";

// The invoice, its recipient, the company and its parameters.
constexpr const char* kSqlNota = R"SQL(
SELECT NF.NUMERO_DOCUMENTO, NF.SERIE_DOCUMENTO, TO_CHAR(NF.DATA_EMISSAO, 'YYYY-MM-DD') DATA_EMISSAO,
       NF.NOME_DEST, NF.LOGRADOURO_DEST, NF.NUMERO_DEST, NF.MUNICIPIO_DEST, NF.CODIGO_MUNICIPIO_DEST, NF.UF_DEST,
       NVL(NF.PAIS_DEST, 'BRASIL') PAIS_DEST, TALVO.SO_NUMERO(NF.TELEFONE_DEST) TELEFONE_DEST,
       TALVO.SO_NUMERO(NF.CEP_DEST) CEP_DEST, NF.BAIRRO_DEST, TALVO.SO_NUMERO(NF.CNPJ_CPF_DEST) DOC_DEST,
       NF.INSCRICAO_ESTADUAL_DEST, ENT.INSCRICAO_MUNICIPAL IM_DEST,
       CASE WHEN NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2 THEN '555555' ELSE E.INSCRICAO_MUNICIPAL END IM_PRESTADOR,
       E.RAZAO_SOCIAL, E.CODIGO_MUNICIPIO, E.EMAIL_FINANCEIRO, NS.CODIGO_ATIVIDADE_SERVICO, NS.OBSERVACOES_CORPO,
       NF.ID_NOTA_FISCAL
  FROM TALVO_NFE.NOTA_FISCAL NF
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALVO_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST
 WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
)SQL";

// The service items of the Talmiro layout, in item order.
constexpr const char* kSqlItensTalmiro = R"SQL(
SELECT TO_CHAR(I.QUANTIDADE, 'FM999999999990.0000') QUANTIDADE, I.DESCRICAO,
       NS.CODIGO_ATIVIDADE_SERVICO, TO_CHAR(I.VALOR_UNITARIO, 'FM99999999990.0000') VALOR_UNITARIO,
       TO_CHAR(I.ALIQUOTA_ISS, 'FM99990.00') ALIQUOTA_ISS, I.ID_ITEM_NOTA_FISCAL
  FROM TALVO_NFE.ITEM_NOTA_FISCAL I
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.NUMERO_ITEM
)SQL";

// A statement opened here has to name its parameter ID_NOTA_FISCAL. The text is set first, because
// the parameter belongs to it, and the value is bound before the query opens.
void AbreComNota(db::Query& q, const char* sql, int id_nota) {
  q.SQL().SetText(sql);
  q.ParamByName("ID_NOTA_FISCAL").SetAsInteger(id_nota);
  q.Open();
}

// Gives day/month/year, or empty text for a null. The issue date does not pass through here:
// kSqlNota already formats it year first.
std::string Data(const db::Field& f) { return f.IsNull() ? std::string() : db::FormatDateTime("dd/mm/yyyy", f.AsDateTime()); }

// One receivable title, held entirely as text so that an amount reaches the layout exactly as the
// database wrote it, without passing through floating point.
struct Titulo {
  std::string numero, vencimento;
  std::string valor;  // "0.00", as the database formats it
};

// Copies the rows out, so callers can count the titles and walk them more than once with no cursor
// open. An invoice without titles gives an empty list.
std::vector<Titulo> TitulosNFSe(int id_nota) {
  std::vector<Titulo> titulos;
  db::Query q(&DataModule_Library->Database1);
  AbreComNota(q, kSqlTitulos, id_nota);
  for (q.First(); !q.Eof(); q.Next())
    titulos.push_back({q.FieldByName("NUMERO_TITULO").AsString(), Data(q.FieldByName("DATA_VENCIMENTO")),
                       q.FieldByName("VALOR").AsString()});
  return titulos;
}

// A key line of the layout; an empty value writes nothing.
void Campo(std::vector<std::string>& lista, const std::string& chave, const std::string& valor) {
  // Emptiness is judged on the text: "0.00" is a value, so a withholding of zero still gets its
  // line, and so does a single space.
  if (!valor.empty()) lista.push_back(chave + "=" + JuntaLinhas(valor));
}

// Turning a null into empty text is what lets Campo leave the key out.
std::string Texto(db::Query& q, const char* campo) {
  db::Field& f = q.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString();
}

}  // namespace

// Returns a single value whose parts are separated by "|", each with its own "=". MontaTx2NFSe
// places it whole behind one key, so these parts are not lines of the layout.
std::string DadosImpressaoNFSe(int id_nota) {
  const std::vector<Titulo> titulos = TitulosNFSe(id_nota);
  // Leaves before the other two queries run. The callers' layouts treat the empty result
  // differently: one puts a space in its place, the other omits the key.
  if (titulos.empty()) return {};
  std::string maior;
  for (const Titulo& t : titulos)
    if (t.numero > maior) maior = t.numero;
  std::string total;
  double totalPorExtenso = 0;  // an exact sum of cents: only spelled out
  {
    db::Query q(&DataModule_Library->Database1);
    AbreComNota(q, kSqlTotalTitulos, id_nota);
    total = q.FieldByName("TOTAL").AsString();
    totalPorExtenso = q.FieldByName("TOTAL_VALOR").AsFloat();
  }
  std::string endereco;
  {
    db::Query q(&DataModule_Library->Database1);
    AbreComNota(q, kSqlCobranca, id_nota);
    // Without a billing row the address stays empty, but its part is still written, ending the
    // result with "EndCobranca=".
    if (!q.IsEmpty()) {
      endereco = Texto(q, "ENDERECO");
      const std::string numero = Texto(q, "NUMERO");
      if (!numero.empty()) endereco += ", " + numero;
    }
  }
  // With one title of 150.00 the total part reads "ValorTotalLiquido=150.00" and the due date is
  // that title's. With two of 75.00 the total is the same, but the date gives way to "Parcelado",
  // since no single date would fit.
  return "NumeroFatura=" + maior + "|ValorTotalLiquido=" + total +
         "|DataVencimentoFatura=" + (titulos.size() == 1 ? titulos.front().vencimento : std::string("Parcelado")) +
         "|PrestacaoServ=xxxxx|ValorExtenso=" + ValorPorExtenso(totalPorExtenso) + "|EndCobranca=" + endereco;
}

// Works on a local list, so an exception from a query or a missing invoice leaves nfe.NFe as it
// was and stores nothing.
void MontaTx2NFSe(TNFe& nfe, const OpcoesTx2NFSe& opcoes) {
  std::vector<std::string> lista{"INCLUIRRPS"};
  const bool talmiro = opcoes.cidade == kCidadeNFSeTalmiro;
  // Runs before the invoice is known to exist. That does no harm, as an unknown id has no titles
  // and gives empty text, and the check below then throws.
  const std::string dados = DadosImpressaoNFSe(nfe.id_nota);

  db::Query nota(&DataModule_Library->Database1);
  AbreComNota(nota, kSqlNota, nfe.id_nota);
  // Declared after its query and therefore destroyed before it, while the query still exists. Keep
  // this order for the other guards too.
  FechaConsultaTx2 fechaNota(nota);
  // The company is joined with an inner join, so an invoice whose company row is missing also ends
  // here. Missing parameters, outgoing note or recipient entity only leave their columns null.
  if (nota.IsEmpty()) throw std::runtime_error("NFSe " + std::to_string(nfe.id_nota) + " não encontrada.");
  db::Query itens(&DataModule_Library->Database1);
  AbreComNota(itens, kSqlItensResumo, nfe.id_nota);
  FechaConsultaTx2 fechaItens(itens);
  const auto N = [&](const char* c) { return Texto(nota, c); };
  const auto I = [&](const char* c) { return itens.IsEmpty() ? std::string() : Texto(itens, c); };
  const std::string doc = N("DOC_DEST");
  const std::string observacao = N("OBSERVACOES_CORPO");
  const std::string id = std::to_string(nfe.id_nota);

  // The two branches share some keys but not others: the PIS amount is "ValorPis" here and "Pis"
  // below, and the invoice number "NumeroRps" here and "Numerort" below. A new field has to be
  // added to each branch under that layout's own key.
  if (!talmiro) {
    Campo(lista, "NumeroRps", N("NUMERO_DOCUMENTO"));
    Campo(lista, "SerieRps", N("SERIE_DOCUMENTO"));
    Campo(lista, "DataEmissao", N("DATA_EMISSAO"));
    Campo(lista, "TipoTributacao", "6");
    Campo(lista, "CodigoCidadePrestacao", N("CODIGO_MUNICIPIO"));
    Campo(lista, "RazaoSocialTomador", N("NOME_DEST"));
    Campo(lista, "EnderecoTomador", N("LOGRADOURO_DEST"));
    Campo(lista, "NumeroTomador", N("NUMERO_DEST"));
    Campo(lista, "DescricaoCidadeTomador", N("MUNICIPIO_DEST"));
    Campo(lista, "CodigoCidadeTomador", N("CODIGO_MUNICIPIO_DEST"));
    Campo(lista, "UfTomador", N("UF_DEST"));
    Campo(lista, "PaisTomador", N("PAIS_DEST"));
    Campo(lista, "TelefoneTomador", N("TELEFONE_DEST"));
    Campo(lista, "CepTomador", N("CEP_DEST"));
    Campo(lista, "BairroTomador", N("BAIRRO_DEST"));
    Campo(lista, "CpfCnpjTomador", doc);
    Campo(lista, "InscricaoEstadualTomador", N("INSCRICAO_ESTADUAL_DEST"));
    // The query supplies the fixed '555555' instead of the company's registration when
    // IDENTIFICACAO_AMBIENTE_NFE is 2, is null or has no parameter row.
    Campo(lista, "InscricaoMunicipalPrestador", N("IM_PRESTADOR"));
    Campo(lista, "razaoSocialPrestador", N("RAZAO_SOCIAL"));
    Campo(lista, "CodigoTributacaoMunicipio", N("CODIGO_ATIVIDADE_SERVICO"));
    Campo(lista, "InscricaoMunicipalTomador", N("IM_DEST"));
    Campo(lista, "ValorPis", I("PIS"));
    Campo(lista, "ValorCofins", I("COFINS"));
    Campo(lista, "ValorCsll", I("CSLL"));
    Campo(lista, "ValorIr", I("IR"));
    Campo(lista, "ValorInss", I("INSS"));
    Campo(lista, "QuantidadeServicos", I("QUANTIDADE"));
    Campo(lista, "DiscriminacaoServico", I("DESCRICAO"));
    Campo(lista, "ValorUnitarioServico", I("VALOR_UNITARIO"));
    Campo(lista, "AliquotaISS", I("ALIQUOTA_ISS"));
    Campo(lista, "IssRetido", "2");
    Campo(lista, "idIntegracao", id);
    // An invoice without titles gives " |Observacao=" and the note's text, so this key is always
    // written. The other layout carries the observation under its own key and drops the print data
    // when it is empty.
    Campo(lista, "dadosimpressao", (dados.empty() ? std::string(" ") : dados) + "|Observacao=" + observacao);
  } else {
    Campo(lista, "Numerort", N("NUMERO_DOCUMENTO"));
    Campo(lista, "codigoseriert", N("SERIE_DOCUMENTO"));
    Campo(lista, "DataEmissaoRT", N("DATA_EMISSAO"));
    Campo(lista, "NumeroNfd", "0");
    Campo(lista, "CodSerieDocumento", N("SERIE_DOCUMENTO"));
    Campo(lista, "CodNaturezaOperacao", I("NATUREZA"));
    Campo(lista, "CodigoCidade", N("CODIGO_MUNICIPIO"));
    Campo(lista, "InscricaoMunicipalEmissor", N("IM_PRESTADOR"));
    Campo(lista, "DataEmissao", N("DATA_EMISSAO"));
    Campo(lista, "RazaoTomador", N("NOME_DEST"));
    Campo(lista, "NomeFantasiaTomador", N("NOME_DEST"));
    Campo(lista, "EnderecoTomador", N("LOGRADOURO_DEST"));
    Campo(lista, "NumeroEnderecoTomador", N("NUMERO_DEST"));
    Campo(lista, "CidadeTomador", N("MUNICIPIO_DEST"));
    Campo(lista, "EstadoTomador", N("UF_DEST"));
    Campo(lista, "PaisTomador", N("PAIS_DEST"));
    Campo(lista, "FoneTomador", N("TELEFONE_DEST"));
    Campo(lista, "FaxTomador", N("TELEFONE_DEST"));
    Campo(lista, "CepTomador", N("CEP_DEST"));
    Campo(lista, "BairroTomador", N("BAIRRO_DEST"));
    Campo(lista, "EmailTomador", N("EMAIL_FINANCEIRO"));
    // The document was reduced to its digits by the query, so the 11 digits of a CPF give "F". Any
    // other length gives "J", such as the 14 digits of a CNPJ or no document at all.
    Campo(lista, "tppessoa", doc.size() == 11 ? "F" : "J");
    Campo(lista, "CpfCnpjTomador", doc);
    Campo(lista, "InscricaoEstadualTomador", N("INSCRICAO_ESTADUAL_DEST"));
    Campo(lista, "InscricaoMunicipalTomador", N("IM_DEST"));
    Campo(lista, "Observacao", observacao);
    Campo(lista, "Pis", I("PIS"));
    Campo(lista, "Cofins", I("COFINS"));
    Campo(lista, "Csll", I("CSLL"));
    Campo(lista, "Irrf", I("IR"));
    Campo(lista, "Inss", I("INSS"));
    Campo(lista, "TotalDeducoesConstrucao", "0");
    Campo(lista, "TributadoNoMunicipio", "True");
    Campo(lista, "DADOSIMPRESSAO", dados);
    Campo(lista, "idIntegracao", id);
  }
  // Has to be added before SALVARRPS, which closes the block both layouts share up to here.
  if (!opcoes.impressora.empty()) lista.push_back("IMPRESSORA=" + opcoes.impressora);

  // Declared outside the branch because both layouts fill them, at different points of the text.
  std::string destinatarios, numeroNota, transportadora;
  if (!talmiro) {
    EmailsDaNota(nfe.id_nota, destinatarios, numeroNota, transportadora);
    MontaEmailTx2NFSe(lista, destinatarios, transportadora, numeroNota);
  }
  lista.push_back("SALVARRPS");
  if (talmiro) {
    // Read again because DadosImpressaoNFSe returns only its finished text, not the titles.
    const std::vector<Titulo> titulos = TitulosNFSe(nfe.id_nota);
    // A single title needs no block: its number, value and due date are already in the print data.
    // With several, the print data says only "Parcelado", and the blocks carry the separate dates.
    // Three titles add fifteen lines, five for each.
    if (titulos.size() > 1)
      for (const Titulo& t : titulos) {
        lista.push_back("INCLUIRFATURA");
        // These lines are pushed directly rather than through Campo, so a title without a due date
        // still writes "VencimentoFatura=" with nothing after it and each block keeps the same
        // five lines.
        lista.push_back("NumFatura=" + t.numero);
        lista.push_back("VencimentoFatura=" + t.vencimento);
        lista.push_back("ValorFatura=" + t.valor);
        lista.push_back("SALVARFATURA");
      }
    db::Query servicos(&DataModule_Library->Database1);
    // The summary opened earlier folds the items into one row, so they are read again here, one
    // row per item. An invoice without items writes no block.
    AbreComNota(servicos, kSqlItensTalmiro, nfe.id_nota);
    FechaConsultaTx2 fechaServicos(servicos);
    for (servicos.First(); !servicos.Eof(); servicos.Next()) {
      lista.push_back("INCLUIRSERVICO");
      Campo(lista, "Quantidade", Texto(servicos, "QUANTIDADE"));
      Campo(lista, "Descricao", Texto(servicos, "DESCRICAO"));
      Campo(lista, "Codatividade", Texto(servicos, "CODIGO_ATIVIDADE_SERVICO"));
      Campo(lista, "ValorUnitario", Texto(servicos, "VALOR_UNITARIO"));
      Campo(lista, "Aliquota", Texto(servicos, "ALIQUOTA_ISS"));
      Campo(lista, "ImpostoRetido", "False");
      lista.push_back("SALVARSERVICO");
    }
    EmailsDaNota(nfe.id_nota, destinatarios, numeroNota, transportadora);
    MontaEmailTx2NFSe(lista, destinatarios, transportadora, numeroNota);
  }
  // The list is moved, so lista must not be used after this. The assignment comes before
  // GravaTx2NFe because that call is handed only nfe.
  nfe.NFe = std::move(lista);
  GravaTx2NFe(nfe);
}
