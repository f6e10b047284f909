// The Zapella form: its header, title slots, product and service lines, body
// note, totals, carrier and additional data; the two blocks run on the
// goods-and-services engine.
#include "printing/U_ImpressaoNotaAvulsaZapella.h"

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaServicos.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

constexpr const char* kMoeda = "###,###,##0.00";

std::string Campo(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsString() : std::string();
}
double Numero(db::Query& q, const char* c) {
  const db::Field* f = q.FindField(c);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
std::string Direita(const std::string& t, int n) { return AlinhaTexto(t, n, "D"); }
std::string Esquerda(const std::string& t, int n) { return AlinhaTexto(t, n, "E"); }
std::string Percentual(double v) { return Mascara("##0.00", v) + "%"; }

// Outside Brazil (state "EX") the client's state, postal code, registration
// and phone print empty; an invoice to a rural property prints the
// property's address, town and producer's registration.
std::string SqlNota() {
  return "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SITUACAO, N.DATA_EMISSAO, N.DATA_SAIDA,"
         " N.VALOR_FRETE FRETE, NVL(N.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS, N.VALOR_TOTAL,"
         " N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.PESO_BRUTO,"
         " N.PESO_LIQUIDO, N.PLACA_VEICULO, N.CODIGO_EMPRESA, DECODE(N.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,"
         " EN.NOME NOME_CLIENTE, CL.TIPO_PESSOA,"
         " CASE WHEN (SELECT MAX(K.CALCULO_FATURAMENTO) FROM TALVO.CONFIG_TALVO K) = 'METODO_C'"
         "      THEN DECODE(EN.UF, 'EX', NULL, REPLACE(REPLACE(REPLACE(EN.CPF_CNPJ, '.', ''), '-', ''), '/', ''))"
         "      ELSE DECODE(CL.UF, 'EX', NULL, CL.CGC) END CGC_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN EN.ENDERECO || ' ' || EN.NUMERO"
         "      ELSE PRP.ENDERECO || ' ' || PRP.NUMERO END ENDERECO_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN EN.BAIRRO END BAIRRO_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN EN.CIDADE ELSE CI.DESCRICAO END CIDADE_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(EN.UF, 'EX', NULL, EN.CEP) ELSE PRP.CEP END CEP_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(EN.UF, 'EX', NULL, EN.UF) ELSE CI.UF END UF_CLIENTE,"
         " CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN DECODE(EN.UF, 'EX', NULL, EN.RG_INSCRICAO)"
         "      ELSE PRP.INSCRICAO_PRODUTOR END INSCRICAO_ESTADUAL_CLIENTE,"
         " DECODE(EN.UF, 'EX', NULL, EN.FONE) FONE_CLIENTE,"
         " CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'O PROPRIO' ELSE T.RAZAO_SOCIAL END"
         " RAZAO_SOCIAL_TRANSPORTADORA,"
         " T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,"
         " T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"
         " CP.DESCRICAO DESCRICAO_PAGAMENTO,"
         " TALVO_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"
         " TALVO_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"
         " TALVO_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"
         " TALVO_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"
         " DECODE(TALVO_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA), 0, N.VALOR_IPI,"
         "        TALVO_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI"
         "  FROM TALVO_MAT.NOTA_SAIDA N"
         "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
         "  JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CL.ID_ENTIDADE"
         "  JOIN TALVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
         "  LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = CL.SEQUENCIAL_TIPO_CLIENTE"
         "  LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA"
         "  LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PRP ON PRP.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL"
         "  LEFT JOIN TALVO_FIN.CEP CE ON CE.CEP = PRP.CEP"
         "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE"
         "  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP"
         "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO"
         " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
         "   AND N.ORIGEM = 'M'"
         " ORDER BY N.SEQUENCIAL_NOTA_SAIDA";
}

// The invoice's items of one kind ('P' or 'S') in entry order, then its
// discounts (listed only when it has items of that kind). Products show
// quantity and unit value 0 on a line whose unit is '0'.
std::string SqlLista(char tipo) {
  const bool produto = tipo == 'P';
  const std::string t = std::string("'") + tipo + "'";
  return std::string("SELECT 0 ORDEM, NS.SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO, NS.CODIGO_PRODUTO,") +
         (produto ? " LTRIM(NS.DESCRICAO) DESCRICAO," : " NS.DESCRICAO,") +
         " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE," +
         (produto ? " CASE WHEN NS.CODIGO_UNIDADE_MEDIDA <> '0' THEN NS.VALOR_UNITARIO ELSE 0 END VALOR_UNITARIO,"
                  : " NS.VALOR_UNITARIO,") +
         " NS.VALOR_TOTAL, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, 0 IRRF"
         "  FROM TALVO_MAT.ITEM_NOTA_SERVICO NS"
         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq_nota AND NS.TIPO = " + t +
         " UNION ALL"
         " SELECT 1 ORDEM, D.ID_NOTA_SAIDA_DESCONTO, 'D' TIPO, NULL,"
         " CASE D.TIPO_DESCONTO WHEN 'PR' THEN 'DESCONTO PROMOCIONAL' WHEN 'ES' THEN '(#) DESCONTO ESPECIAL'"
         "      WHEN 'CO' THEN 'DESCONTO CONCEDIDO' WHEN 'TR' THEN 'DESCONTO PROMOCIONAL **' ELSE '' END,"
         " 0, D.PERCENTUAL, D.VALOR, 0, NULL, NULL, 0"
         "  FROM TALVO_MAT.NOTA_SAIDA_DESCONTO D"
         " WHERE D.SEQUENCIAL_NOTA_SAIDA = :seq_nota"
         "   AND EXISTS (SELECT 1 FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
         "                WHERE I.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA AND I.TIPO = " + t + ")"
         " ORDER BY 1, 2";
}

std::string SqlTitulos() {
  return "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR"
         "  FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
         "  JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
         " WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"
         " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO";
}

// Every ICMS-group note of the invoice's order category, once each.
std::string SqlObservacoesIcms() {
  return "SELECT DISTINCT IG.OBSERVACAO"
         "  FROM TALVO_VEN.ITEM_GRUPO_ICMS IG, TALVO_MAT.NOTA_SAIDA N"
         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :p_sequencial_nota_saida"
         "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
         "   AND IG.OBSERVACAO IS NOT NULL"
         "   AND EXISTS (SELECT 1 FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
         "                WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"
         " ORDER BY IG.OBSERVACAO";
}

// The tax observations of the natures and tax kinds of the invoice's tax rows.
std::string SqlObservacoesImposto() {
  return "SELECT DISTINCT O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO"
         "  FROM TALVO_MAT.OBSERVACAO_IMPOSTO O, TALVO_FIS.TRIBUTACAO_SAIDA TRIB"
         " WHERE TRIB.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
         "   AND O.SEQUENCIAL_NATUREZA_OPERACAO = TRIB.CODIGO_NATUREZA_OPERACAO"
         "   AND O.CODIGO_TIPO_IMPOSTO = TRIB.CODIGO_TIPO_IMPOSTO"
         " ORDER BY O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO";
}

// The client's number masked by position (no filling, no check): a firm's
// as 99.999.999/9999-99, anyone else's as 999.999.999-99. A number stored
// with its punctuation is masked by its digits, as the family does.
std::string DocumentoPorPosicao(const std::string& tipo, const std::string& guardado) {
  const std::string digitos = SomenteNumeros(guardado);
  const std::string& cgc = digitos.empty() ? guardado : digitos;
  if (tipo == "J")
    return Copia(cgc, 1, 2) + "." + Copia(cgc, 3, 3) + "." + Copia(cgc, 6, 3) + "/" + Copia(cgc, 9, 4) + "-" +
           Copia(cgc, 13, 2);
  return Copia(cgc, 1, 3) + "." + Copia(cgc, 4, 3) + "." + Copia(cgc, 7, 3) + "-" + Copia(cgc, 10, 2);
}

nota_avulsa_servicos::Blocos BlocosZapella() {
  nota_avulsa_servicos::Blocos b;
  b.produtoPrimeira = 26;
  b.produtoSeguinte = 26;
  b.produtoCapacidade = 12;
  b.pecaPrimeira = b.pecaSeguinte = 45;
  b.pecasProduto = 5;
  b.servicoPrimeira = 42;
  b.servicoCapacidade = 13;  // passes while twelve or fewer service lines are on the block
  b.pecaServico = 45;
  b.contagemPorPassada = true;
  return b;
}

class Zapella : public nota_avulsa_servicos::ProdutosServicos {
 public:
  Zapella(NotaAvulsa& n, db::Query& produtos, db::Query& servicos)
      : ProdutosServicos(n.rd, produtos, servicos, BlocosZapella()), n_(n) {
    tipo_ = !produtos.IsEmpty() ? 'P' : !servicos.IsEmpty() ? 'S' : ' ';
    documento_ = DocumentoPorPosicao(n_.Texto("TIPO_PESSOA"), n_.Texto("CGC_CLIENTE"));
  }

  void Compoe() {
    Cabecalho(30);
    Titulos();
    Itens();
    if (tipo_ == 'P') ObservacaoCorpo(linhaProduto);
    Totais();
    Adicionais();
    rd_.Imp(84, 87, n_.NumeroImpresso());
  }

 private:
  void Cabecalho(int natureza) {
    rd_.Imp(3, 86, n_.NumeroImpresso());
    rd_.Imp(4, 63, "XX");
    const std::string codigo = n_.Texto("CODIGO_NATUREZA_OPERACAO");
    rd_.Imp(11, 1, Copia(codigo + "-" + n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, natureza));
    rd_.Imp(11, 33, codigo);
    rd_.Imp(14, 2, n_.Texto("NOME_CLIENTE"));
    rd_.Imp(14, 63, documento_);
    rd_.Imp(14, 86, n_.Data("DATA_EMISSAO"));
    rd_.Imp(16, 2, n_.Texto("ENDERECO_CLIENTE"));
    rd_.Imp(16, 49, n_.Texto("BAIRRO_CLIENTE"));
    rd_.Imp(16, 73, n_.Texto("CEP_CLIENTE"));
    rd_.Imp(16, 86, n_.Data("DATA_SAIDA"));
    rd_.Imp(18, 2, n_.Texto("CIDADE_CLIENTE"));
    rd_.Imp(18, 45, n_.Texto("FONE_CLIENTE"));
    rd_.Imp(18, 59, n_.Texto("UF_CLIENTE"));
    rd_.Imp(18, 63, Inscricao());
  }

  // The registration as the database formats it for the client's kind and state.
  std::string Inscricao() {
    const db::Value v = n_.nota.GetDatabase()->Session().QueryValue(
        "SELECT TALVO.FORMATA_RG_INSCRICAO(:inscricao, :tipo_pessoa, :uf) INSCRICAO_ESTADUAL_CLIENTE FROM DUAL",
        {{"inscricao", n_.Texto("INSCRICAO_ESTADUAL_CLIENTE")},
         {"tipo_pessoa", n_.Texto("TIPO_PESSOA")},
         {"uf", n_.Texto("UF_CLIENTE")}});
    return v.IsNull() ? std::string() : v.AsString();
  }

  // The payment condition and six slots, two lines of three; the due date
  // is the title's own.
  void Titulos() {
    struct Vaga {
      int linha, data, valor;
    };
    static const Vaga vagas[] = {{21, 28, 36}, {22, 28, 36}, {21, 51, 59}, {22, 51, 59}, {21, 74, 82}, {22, 74, 82}};
    db::Query t(n_.nota.GetDatabase());
    t.SQL().SetText(SqlTitulos());
    t.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    t.Open();
    if (t.IsEmpty()) return;
    rd_.Imp(21, 1, "Condicao.:" + n_.Texto("DESCRICAO_PAGAMENTO"));
    for (size_t i = 0; !t.Eof() && i < 6; t.Next(), ++i) {
      const db::Field& v = t.FieldByName("DATA_VENCIMENTO");
      rd_.Imp(vagas[i].linha, vagas[i].data, v.IsNull() ? "" : db::FormatDateTime("dd/mm/yyyy", v.AsDateTime()));
      rd_.Imp(vagas[i].linha, vagas[i].valor, Direita(Mascara(kMoeda, Numero(t, "VALOR")), 13));
    }
  }

  void Produto(int l) override {
    if (!produtos_.FieldByName("CODIGO_PRODUTO").IsNull())
      rd_.Imp(l, 1, Direita(Mascara("######", Numero(produtos_, "CODIGO_PRODUTO")), 6));
    rd_.Imp(l, 57, Campo(produtos_, "CODIGO_SITUACAO_TRIBUTARIA"));
    rd_.Imp(l, 62, Copia(Campo(produtos_, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
    rd_.Imp(l, 65, Direita(Mascara("00#.###", Numero(produtos_, "QUANTIDADE")), 7));
    rd_.Imp(l, 74, Direita(Mascara("###,##0.0000", Numero(produtos_, "VALOR_UNITARIO")), 10));
    rd_.Imp(l, 84, Direita(Mascara(kMoeda, Numero(produtos_, "VALOR_TOTAL")), 10));
    rd_.Imp(l, 95, Direita(Mascara("#0", Numero(produtos_, "ICMS")), 2));
  }
  void PecaProduto(int l, const std::string& peca) override { rd_.Imp(l, 8, Esquerda(RemoveAcentos(peca), 38)); }

  // A discount of the product list prints only on an invoice without
  // services; printed or not it takes its product line, carries its value
  // and does not count against the page's twelve product lines.
  bool Omitida() override {
    if (Campo(produtos_, "TIPO") != "D") return false;
    if (servicos_.IsEmpty()) {
      rd_.Imp(linhaProduto, 8, RemoveAcentos(JuntaLinhas(Campo(produtos_, "DESCRICAO"))));
      rd_.Imp(linhaProduto, 74, Direita(Percentual(Numero(produtos_, "VALOR_UNITARIO")), 10));
      rd_.Imp(linhaProduto, 84, Direita(Mascara(kMoeda, Numero(produtos_, "VALOR_TOTAL")), 10));
    }
    return true;
  }

  void Servico(int l) override {
    rd_.Imp(l, 50, Direita(Mascara("00#.###", Numero(servicos_, "QUANTIDADE")), 7));
    rd_.Imp(l, 65, Direita(Mascara("###,##0.0000", Numero(servicos_, "VALOR_UNITARIO")), 10));
    rd_.Imp(l, 74, Direita(Mascara(kMoeda, Numero(servicos_, "VALOR_TOTAL")), 10));
  }
  void PecaServico(int l, const std::string& peca, bool) override { rd_.Imp(l, 5, Esquerda(RemoveAcentos(peca), 38)); }
  // A discount of the service list: on the line below, carrying nothing.
  bool ServicoProprio(int l) override {
    if (Campo(servicos_, "TIPO") != "D") return false;
    rd_.Imp(l + 1, 8, Esquerda(RemoveAcentos(Copia(JuntaLinhas(Campo(servicos_, "DESCRICAO")), 1, 36)), 38));
    rd_.Imp(l + 1, 65, Direita(Percentual(Numero(servicos_, "VALOR_UNITARIO")), 10));
    rd_.Imp(l + 1, 74, Direita(Mascara(kMoeda, Numero(servicos_, "VALOR_TOTAL")), 10));
    return true;
  }
  void Irrf(int, double, double) override {}  // the form has no withholding line

  // A services-only invoice repeats its body note under the services of every page.
  void FimServicos() override {
    if (tipo_ == 'S') ObservacaoCorpo(linhaServico);
  }

  void DeTransporte(int l, double total, bool) override {
    rd_.Imp(l, 2, "DE TRANSPORTE ..... " + Mascara(kMoeda, total));
  }
  void CabecalhoSeguinte() override { Cabecalho(25); }

  // Asterisks over the totals and carrier boxes of a page that continues,
  // and the number at the foot (its plain digits, the last six).
  void Inutiliza() override {
    const auto marca = [&](int l, int c, int n) { rd_.Imp(l, c, RepeteCaractere("*", n)); };
    if (!servicos_.IsEmpty()) marca(48, 86, 6), marca(53, 86, 6);
    for (int l : {58, 60})
      for (int c : {8, 24, 50, 70, 82}) marca(l, c, 6);
    marca(63, 4, 16), marca(63, 56, 1), marca(63, 60, 8), marca(63, 75, 8);
    marca(65, 4, 16), marca(65, 48, 16), marca(65, 70, 2), marca(65, 75, 9);
    marca(67, 10, 3), marca(67, 20, 5), marca(67, 72, 7), marca(67, 85, 7);
    const std::string numero = db::FormatFloat("0", n_.Numero());
    rd_.Imp(84, 87, numero.size() > 6 ? numero.substr(numero.size() - 6) : numero);
  }

  // The body note after a blank line, in up to four pieces of 90; the area's
  // line ends under its last piece, so a carry line never covers it.
  void ObservacaoCorpo(int& linha) {
    const std::string texto = JuntaLinhas(n_.Texto("OBSERVACOES_CORPO"));
    if (texto.empty()) return;
    ++linha;
    for (const auto& p : Pecas(texto, 90, 4))
      if (!p.empty()) rd_.Imp(linha++, 7, p);
  }

  db::Value Chave() const { return n_.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value(); }

  double Soma(const std::string& sql, const char* parametro, const char* coluna) {
    db::Query q(n_.nota.GetDatabase());
    q.SQL().SetText(sql);
    q.ParamByName(parametro).SetValue(Chave());
    q.Open();
    return Numero(q, coluna);
  }

  void Totais() {
    if (!servicos_.IsEmpty()) {
      rd_.Imp(53, 84, Direita(Mascara(kMoeda, Soma(nota_avulsa_servicos::SqlTotalServicos(), "Sequencial", "VALOR_TOTAL_SERVICO")), 10));
      rd_.Imp(48, 84, Direita(Mascara(kMoeda, Soma(nota_avulsa_servicos::SqlValorIss(), "SEQUENCIAL_NOTA_SAIDA", "VALOR_ISS")), 10));
    }
    const auto moeda = [&](const char* c) { return Mascara(kMoeda, n_.Valor(c)); };
    rd_.Imp(58, 8, moeda("BASE_ICMS")), rd_.Imp(58, 24, moeda("IMPOSTO_ICMS"));
    rd_.Imp(58, 50, "0,00"), rd_.Imp(58, 70, "0,00");
    rd_.Imp(58, 82, Mascara(kMoeda, Soma(nota_avulsa_servicos::SqlTotalProdutos(), "Sequencial", "VALOR_TOTAL_PRODUTO")));
    rd_.Imp(60, 8, moeda("FRETE")), rd_.Imp(60, 24, "0,00"), rd_.Imp(60, 50, moeda("DESPESAS_ACESSORIAS"));
    rd_.Imp(60, 70, moeda("VALOR_TOTAL_IPI")), rd_.Imp(60, 82, moeda("VALOR_TOTAL"));
    rd_.Imp(63, 4, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    rd_.Imp(63, 56, n_.Texto("TIPO_FRETE"));
    rd_.Imp(63, 60, n_.Texto("PLACA_VEICULO"));
    rd_.Imp(63, 75, n_.Texto("CGC_TRANSPORTADORA"));
    rd_.Imp(65, 4, n_.Texto("ENDERECO_TRANSPORTADORA"));
    rd_.Imp(65, 48, n_.Texto("CIDADE_TRANSPORTADORA"));
    rd_.Imp(65, 70, n_.Texto("UF_TRANSPORTADORA"));
    rd_.Imp(65, 75, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd_.Imp(67, 10, n_.Texto("QUANTIDADE_VOLUMES"));
    rd_.Imp(67, 20, n_.Texto("ESPECIE_VOLUMES"));
    rd_.Imp(67, 72, Mascara("###.000", n_.Valor("PESO_BRUTO")));
    rd_.Imp(67, 85, Mascara("###.000", n_.Valor("PESO_LIQUIDO")));
  }

  // The ICMS notes (else the additional observations) from line 70, then
  // the tax observations of the invoice's natures. A failure reading or
  // printing them stops the run like any other: the invoice is not marked.
  void Adicionais() {
    db::Database* banco = n_.nota.GetDatabase();
    std::string notas;
    {
      db::Query q(banco);
      q.SQL().SetText(SqlObservacoesIcms());
      q.ParamByName("p_sequencial_nota_saida").SetValue(Chave());
      q.Open();
      for (; !q.Eof(); q.Next()) notas += (notas.empty() ? "" : "/") + JuntaLinhas(Campo(q, "OBSERVACAO"));
    }
    if (notas.empty() && !n_.Nulo("OBSERVACOES_ADICIONAIS")) notas = JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS"));
    int linha = 70;
    if (!notas.empty() && Comprimento(notas) <= 48) {
      rd_.Imp(linha++, 7, notas);
    } else if (!notas.empty()) {
      for (const auto& p : {Copia(notas, 1, 45), Copia(notas, 46, 45), Copia(notas, 91, 45), Copia(notas, 136, 42)})
        if (!p.empty()) rd_.ImpF(linha++, 7, p, {print::comp12});
    }
    db::Query q(banco);
    q.SQL().SetText(SqlObservacoesImposto());
    q.ParamByName("sequencial_nota_saida").SetValue(Chave());
    q.Open();
    for (; !q.Eof(); q.Next()) ImprimeObservacao(Campo(q, "OBSERVACAO"), linha);
  }

  // One tax observation in pieces of 46 (the fifth of 25) from column 7.
  void ImprimeObservacao(const std::string& texto, int& linha) {
    const std::string t = JuntaLinhas(texto);
    for (const auto& p : {Copia(t, 1, 46), Copia(t, 47, 46), Copia(t, 93, 46), Copia(t, 139, 46), Copia(t, 185, 25)})
      if (!p.empty()) rd_.Imp(linha++, 7, p);
  }

  NotaAvulsa& n_;
  char tipo_ = ' ';
  std::string documento_;
};

// Marks the printed invoice under its stored number and renames its titles
// after it (the part from the old number's first "-" kept; a title without
// one takes the number alone). The company's sequence is not touched.
void GravaNotaZapella(db::Connection& c, double chave, double nota) {
  c.ExecuteWith(
      "UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = :nota WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
      {{"nota", nota}, {"chave", chave}});
  c.ExecuteWith(
      "UPDATE TALVO_FIN.TITULO_RECEBER"
      "   SET NUMERO_TITULO = :numero || CASE WHEN TALVO.POS('-', NUMERO_TITULO) > 0"
      "                                  THEN SUBSTR(NUMERO_TITULO, TALVO.POS('-', NUMERO_TITULO)) ELSE '' END"
      " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER"
      "                                       FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
      "                                      WHERE R.SEQUENCIAL_NOTA_SAIDA = :chave)",
      {{"numero", db::FormatFloat("0", nota)}, {"chave", chave}});
}

}  // namespace

void ImprimeNotaAvulsaZapella(void* dono, void* impressora) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  TF_Nota_Avulsa* tela = TelaNotaAvulsaDoDono(dono);
  impressao::Execucao e;
  e.pagina = {88, 166, print::TamanhoLPP::Oito, print::FonteTamanho::S12cpp};
  e.pagina.preview = true;
  e.setup = false;
  // Nothing prints unless the clerk confirms the screen's print dialog (an
  // owner that is not the screen prints without it); the printer's Tag is 0
  // from then on, when the job closes.
  e.confirma = [&rd, tela] {
    if (tela && tela->PrintDialog1) {
      if (!tela->PrintDialog1->Execute()) return false;
      impressao::AplicaDialogoImpressao(*tela->PrintDialog1, rd);
    }
    rd.Tag = 0;
    return true;
  };
  db::Query q(&banco);
  q.SQL().SetText(SqlNota());
  q.Open();
  nota_avulsa::Consultas consultas;
  nota_avulsa_servicos::ImprimeNotas(
      rd, banco, q, e, consultas, SqlLista('P'), SqlLista('S'),
      [&](NotaAvulsa& n, db::Query& produtos, db::Query& servicos) {
        Zapella(n, produtos, servicos).Compoe();
      },
      [](db::Connection& c, double chave, double numero, double) { GravaNotaZapella(c, chave, numero); });
  q.Close();
}

void RegistraLayoutNotaAvulsaZapella() {
  RegistraLayoutImpressao("ImprimeNotaAvulsaZapella", TipoImpressao::NotaAvulsa,
                          LayoutImpressao2(&ImprimeNotaAvulsaZapella));
}
