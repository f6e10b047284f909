// The Calvestra continuous form. Each invoice is marked printed (and, with
// the form's numbers, given series "U") only once the job went out; the
// form's number advances by one per invoice written back.
#include "printing/U_ImpressaoNotaSaidaCalvestra.h"

#include <QTime>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/U_ImpressaoNotaSaida.h"
#include "printing/U_ImpressaoNotaSaidaLista.h"
#include "printing/CamposConsulta.h"

using namespace nota_saida;

namespace {

// Lays out the selected invoices on the continuous form, one or more pages each, and prepares the
// update that marks each as printed. Imprime opens the selection and hands Executa a callback. For
// the current row the callback settles the number, lets Composicao print the pages and returns the
// write-back to run later. Inside Composicao, Compoe drives the other methods: header and titles,
// item rows with page breaks and a running total, then the totals block on the last page. Text is
// placed by Imp(line, column, text), so the fixed positions must match the paper.
constexpr const char* kMoeda = "###,###,##0.00";

// The layout's header query; the list kind adds the keys and the order, and reaches the order
// through the invoice's load-list items.
const std::string kSqlCabecalho =
    std::string("SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SITUACAO,"
    " NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL,"
    " NOTA_SAIDA.OBSERVACAO OBSERVACOES, NOTA_SAIDA.VALOR_FRETE FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS,"
    " NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES,"
    " NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,"
    " DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,"
    " CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CGC CGC_CLIENTE,"
    " CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, CLIENTE.FONE FONE_CLIENTE,"
    " CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.CEP CEP_CLIENTE, CLIENTE.UF UF_CLIENTE, CLIENTE.TIPO_PESSOA,"
    " CLIENTE.SUFRAMA, CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE,"
    " TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA, TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,"
    " TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,"
    " TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,"
    " NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,"
    " TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,"
    " PEDIDO.PEDIDO_CLIENTE, PEDIDO.OBSERVACAO_NOTA, PEDIDO.DESCONTO_ESPECIAL, ROMANEIO.PLACA_VEICULO,"
    " TALVO_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"
    " TALVO_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,"
    " TALVO_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,"
    " TALVO_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,"
    " TALVO_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,"
    " TALVO_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI"
    "  FROM TALVO_MAT.NOTA_SAIDA NOTA_SAIDA"
    "  JOIN TALVO_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE")
    + PedidoPelosItensDoRomaneio("NOTA_SAIDA", "ITEM_ROMANEIO", "PEDIDO") +
    "  JOIN TALVO_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO"
    "  LEFT JOIN TALVO_VEN.TRANSPORTADORA TRANSPORTADORA"
    "         ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = PEDIDO.SEQUENCIAL_TRANSPORTADORA"
    " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA > 0";

using impressao::Campo;
using impressao::Numero;
using impressao::Nulo;

// The number as the form shows it: its plain text, the last six characters of a longer one.
std::string NumeroImpresso(double numero) {
  // The "0" mask adds no padding: 4521 prints as "4521", while 1234567 is cut to "234567".
  const std::string t = db::FormatFloat("0", numero);
  return t.size() > 6 ? t.substr(t.size() - 6) : t;
}

// "12%", "0%", and "%" for a rate the database does not know; right-aligned in 5.
std::string Aliquota(const db::Query& q) {
  // The null test comes first so that an unknown rate stays distinct from a real 0%.
  return AlinhaDireita(Nulo(q, "ALIQUOTA_ICMS") ? std::string("%") : Mascara("0", Numero(q, "ALIQUOTA_ICMS")) + "%", 5);
}

// The carrier's document from its registry entity, else its own number as a company.
std::string DocumentoTransportadora(NotaAtual& n) {
  // The header query reaches the carrier by a LEFT JOIN, so the key is null for an order without
  // one and the lookup is skipped.
  if (!n.Nulo("SEQUENCIAL_TRANSPORTADORA")) {
    db::Query q(&DataModule_Library->Database1);
    // The inner join on ID_ENTIDADE gives no row for a carrier that has no registry entity.
    q.SQL().SetText(
        " SELECT E.TIPO_ENTIDADE, E.CPF_CNPJ "
        " FROM TALVO_VEN.ENTIDADE E, "
        " TALVO_VEN.TRANSPORTADORA T "
        " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP "
        " AND E.ID_ENTIDADE = T.ID_ENTIDADE ");
    q.ParamByName("SEQUENCIAL_TRANSP").SetValue(n.nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
    q.Open();
    // Both a missing entity and an entity with an empty CPF_CNPJ fall through to the carrier's own
    // CGC. An entity type other than "J" is treated as a person, "F".
    if (!q.IsEmpty() && !Campo(q, "CPF_CNPJ").empty())
      return DocumentoCliente(Campo(q, "TIPO_ENTIDADE") == "J" ? "J" : "F", Campo(q, "CPF_CNPJ"));
  }
  return DocumentoCliente("J", n.Texto("CGC_TRANSPORTADORA"));
}

// The pages of one invoice. It is built as an aggregate, so the order of n and numero must match
// the braces in Imprime. It keeps only a reference to the NotaAtual, which has to outlive it.
struct Composicao {
  NotaAtual& n;
  std::string numero;
  int linha = 0;

  // Runs once per page. comTitulos is true only on the invoice's first page; continuation pages
  // repeat the customer data without the titles.
  void Cabecalho(bool comTitulos) {
    print::ImpressoraMatricial& rd = n.rd;
    rd.Imp(2, 90, "XX");
    rd.Imp(3, 124, numero);
    rd.Imp(7, 2, n.Texto("DESCRICAO_NATUREZA_OPERACAO"));
    rd.Imp(7, 47, n.Texto("CODIGO_NATUREZA_OPERACAO"));
    rd.Imp(10, 2, n.Texto("RAZAO_SOCIAL_CLIENTE"));
    rd.Imp(10, 90, DocumentoCliente(n.Texto("TIPO_PESSOA") == "J" ? "J" : "F", n.Texto("CGC_CLIENTE")));
    rd.Imp(10, 125, n.Data("DATA_EMISSAO"));
    rd.Imp(12, 2, n.Texto("ENDERECO_CLIENTE"));
    rd.Imp(12, 65, n.Texto("BAIRRO_CLIENTE"));
    rd.Imp(12, 104, n.Texto("CEP_CLIENTE"));
    rd.Imp(12, 125, n.Data("DATA_SAIDA"));
    rd.Imp(14, 2, n.Texto("CIDADE_CLIENTE"));
    rd.Imp(14, 84, n.Texto("UF_CLIENTE"));
    rd.Imp(14, 90, n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    // The clock is read at each call, so the pages of a long invoice may show slightly different
    // times.
    rd.Imp(14, 126, QTime::currentTime().toString("HH:mm:ss").toStdString());
    if (comTitulos) Titulos();
  }

  // Two titles a line from line 17, as many as there are.
  void Titulos() {
    // The form's shared query is closed before its parameter changes, so that it reopens for this
    // invoice's key.
    db::Query& t = n.f.Q_TituloNota;
    t.Close();
    t.ParamByName("Sequencial_Nota_Saida").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    t.Open();
    int l = 17, coluna = 0;
    for (; !t.Eof(); t.Next()) {
      // The third title wraps: coluna reaches 3, goes back to 1 and the line moves from 17 to 18.
      if (++coluna == 3) {
        coluna = 1;
        ++l;
      }
      // The second title sits 64 columns to the right, at 66, 88 and 108. The first one's value,
      // 21 wide from column 44, ends at 64, just short of it.
      const int base = coluna == 1 ? 0 : 64;
      n.rd.Imp(l, 2 + base, Campo(t, "NUMERO_TITULO"));
      n.rd.Imp(l, 24 + base, Campo(t, "VENCIMENTO"));
      n.rd.Imp(l, 44 + base, AlinhaDireita(Mascara(kMoeda, Numero(t, "VALOR")), 21));
    }
    t.Close();
  }

  // Stars out the totals, carrier and volume boxes on a page that is carried forward, since Final
  // fills those same lines only on the last page. If a box moves in Final, its stars have to move
  // too.
  void Asteriscos() {
    print::ImpressoraMatricial& rd = n.rd;
    for (int l : {42, 44})
      for (int c : {14, 40, 63, 93, 123}) rd.Imp(l, c, "******");
    rd.Imp(47, 6, "****************");
    rd.Imp(47, 82, "***");
    rd.Imp(47, 87, "********");
    rd.Imp(47, 102, "***");
    rd.Imp(47, 114, "********");
    rd.Imp(49, 6, "****************");
    rd.Imp(49, 65, "****************");
    rd.Imp(49, 102, "***");
    rd.Imp(49, 114, "*********");
    rd.Imp(51, 6, "***");
    rd.Imp(51, 28, "*****");
    rd.Imp(51, 103, "*******");
    rd.Imp(51, 127, "*******");
  }

  // Called once, after the last item row. The amounts come from the header row of the invoice and
  // not from the total that Compoe adds up.
  void Final() {
    print::ImpressoraMatricial& rd = n.rd;
    auto valor = [&](const char* c, int largura) { return AlinhaDireita(Mascara(kMoeda, n.Valor(c)), largura); };
    rd.Imp(42, 10, valor("BASE_ICMS", 15));
    rd.Imp(42, 35, valor("IMPOSTO_ICMS", 15));
    // This box and the two other "0,00" ones below are fixed text, not read from the invoice.
    rd.Imp(42, 72, "0,00");
    rd.Imp(42, 99, "0,00");
    rd.Imp(42, 114, valor("TOTAL_PRODUTOS", 21));
    rd.Imp(44, 10, valor("FRETE", 15));
    rd.Imp(44, 72, "0,00");
    rd.Imp(44, 91, valor("VALOR_TOTAL_IPI", 12));
    rd.Imp(44, 114, valor("VALOR_TOTAL", 21));
    // The header query already puts "O PROPRIO" here when there is no carrier name.
    rd.Imp(47, 2, n.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    // The query has turned the freight type into a digit: 'C' gives "1", and anything else, null
    // included, gives "2".
    rd.Imp(47, 81, n.Texto("TIPO_FRETE"));
    rd.Imp(47, 85, n.Texto("PLACA_VEICULO"));
    rd.Imp(47, 107, DocumentoTransportadora(n));
    rd.Imp(49, 2, n.Texto("ENDERECO_TRANSPORTADORA"));
    rd.Imp(49, 64, n.Texto("CIDADE_TRANSPORTADORA"));
    rd.Imp(49, 101, n.Texto("UF_TRANSPORTADORA"));
    rd.Imp(49, 107, n.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    rd.Imp(51, 4, n.Texto("QUANTIDADE_VOLUMES"));
    rd.Imp(51, 21, n.Texto("ESPECIE_VOLUMES"));
    rd.Imp(51, 103, AlinhaDireita(Mascara("#,##0.000", n.Valor("PESO_BRUTO")), 9));
    rd.Imp(51, 126, AlinhaDireita(Mascara("#,##0.000", n.Valor("PESO_LIQUIDO")), 9));
    rd.Imp(54, 10, JuntaLinhas(n.Texto("OBSERVACAO_NOTA")));
  }

  // Goes through the items twice, first to count them and then to print, because the page-break
  // test needs the full count from the start.
  void Compoe() {
    print::ImpressoraMatricial& rd = n.rd;
    db::Query& i = n.f.Q_Item_Pedido;
    i.Close();
    i.ParamByName("seq_nota").SetValue(n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    i.Open();
    int linhasItens = 0;
    // This pass leaves the query at its end, which is why the printing loop starts with First
    // again.
    for (i.First(); !i.Eof(); i.Next()) ++linhasItens;

    Cabecalho(true);
    bool transporta = false;  // a page closed with the carry line
    int transportada = 0;     // 1 once a page printed the carried-in line
    int linhasPagina = 0;
    double total = 0;
    // The line is advanced before a row is printed, so the first row lands on 21.
    linha = 20;
    for (i.First(); !i.Eof(); i.Next()) {
      ++linha;
      if (transporta && total > 0) {
        rd.Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
        transportada = 1;
        transporta = false;
        ++linha;
      }
      ++linhasPagina;
      // A nonzero ID_ITEM_SAIDA_PRODUTO marks a product row; zero marks a row that holds only
      // notes.
      if (Numero(i, "ID_ITEM_SAIDA_PRODUTO") != 0) {
        rd.Imp(linha, 1, AlinhaDireita(Campo(i, "CODIGO_PRODUTO"), 8));
        rd.Imp(linha, 10, Copia(Campo(i, "NOME_PRODUTO"), 1, 50));
        rd.Imp(linha, 62, Campo(i, "CLASSIFICACAO_FISCAL"));
        rd.Imp(linha, 67, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
        rd.Imp(linha, 74, Campo(i, "CODIGO_UNIDADE_MEDIDA"));
        rd.Imp(linha, 84, AlinhaDireita(Mascara(",0.00", Numero(i, "QUANTIDADE")), 6));
        rd.Imp(linha, 95, AlinhaDireita(Mascara("#,##0.00####", Numero(i, "VALOR_UNITARIO")), 12));
        rd.Imp(linha, 119, AlinhaDireita(Mascara("##,###,##0.00#", Numero(i, "VALOR_TOTAL_PRODUTO")), 14));
        // The rate passed here is the item's own, not the ALIQUOTA_ICMS of the header query.
        rd.Imp(linha, 132, Aliquota(i));
        // Rounding after each addition keeps binary fractions from building up in the amount
        // printed on the carry lines.
        total = db::RoundSignificant(total + Numero(i, "VALOR_TOTAL_PRODUTO"));
      } else {
        // A notes row: a blank line, its text on the next one.
        if (!Nulo(i, "OBSERVACAO")) rd.Imp(linha + 1, 15, JuntaLinhas(Campo(i, "OBSERVACAO")));
        // The notes row counts as two lines, even when its text is null, and linha moves past the
        // text so that the next row is not printed over it.
        ++linhasPagina;
        ++linha;
      }
      // A full page (18 rows, 17 after a carried-in line) goes on to the next
      // whenever it fills: the page count is not rationed.
      if (linhasPagina > 17 - transportada && linhasItens > 17) {
        transporta = true;
        ++linha;
        rd.Imp(linha, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
        Asteriscos();
        // The stars and the foot number belong to the page being closed, so both must be printed
        // before Novapagina.
        rd.Imp(63, 124, numero);
        rd.Novapagina();
        Cabecalho(false);
        linha = 20;
        linhasPagina = 0;
      }
    }
    Final();
    rd.Imp(63, 124, numero);
  }
};

void Imprime(TF_Nota_Faturada& f) {
  // When the list cannot be opened nothing is printed. Otherwise Q_Imprime_Nota is already open
  // here and is closed at the end of this function.
  if (!AbreNotasDaLista(f, kSqlCabecalho, "NOTA_SAIDA")) return;
  db::Query& q = f.Q_Imprime_Nota;
  db::Database& banco = DataModule_Library->Database1;
  impressao::Execucao e;
  e.pagina.linhas = 66;
  e.pagina.colunas = 80;
  e.pagina.lpp = f.RDprint2.TamanhoQteLPP;
  // The layout relies on this condensed size: the rate, five wide from column 132, reaches column
  // 136.
  e.pagina.fonte = print::FonteTamanho::S17cpp;
  e.setup = true;
  const bool formulario = f.controla_formulario != 0;
  // A local counter, so that composing invoices does not move the number kept in the form; only
  // the write-backs do.
  double proximo = f.numero_nota_inicial;  // the form's numbers, one per invoice
  TF_Nota_Faturada* form = &f;
  try {
    impressao::Executa(f.RDprint2, banco, q, e, [&]() -> impressao::Gravacao {
      NotaAtual n{f, f.RDprint2, q};
      n.preview = f.RDprint2.OpcoesPreview.Preview;
      // Starting from 500, three invoices print 500, 501 and 502. Without form control the stored
      // number is printed and the counter stays untouched.
      const double numero = formulario ? proximo++ : q.FieldByName("NOTA_SAIDA").AsFloat();
      n.numero = numero;
      Composicao c{n, NumeroImpresso(numero)};
      c.Compoe();
      // The key is copied now because the write-back runs later, when the query may stand on
      // another row.
      const db::Value chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
      // Everything is captured by value: n, c and numero are gone once the callback returns.
      return [form, chave, formulario, numero](db::Connection& con) {
        // Only the status and, under form control, the series change; the update leaves NOTA_SAIDA
        // as it was.
        con.ExecuteWith(formulario ? "UPDATE TALVO_MAT.NOTA_SAIDA "
                                 "   SET SITUACAO = 'I' ,"
                                 "       SERIE = 'U' "
                                 " WHERE SEQUENCIAL_NOTA_SAIDA = :1 "
                               : "UPDATE TALVO_MAT.NOTA_SAIDA "
                                 "   SET SITUACAO = 'I' "
                                 " WHERE SEQUENCIAL_NOTA_SAIDA = :1 ",
                    {{"1", chave}});
        // After the write-back of 502 the form holds 503, the first number not yet used.
        if (formulario) form->numero_nota_inicial = numero + 1;
      };
    });
  } catch (...) {
    // The query belongs to the form and outlives this call, so it is closed on failure too before
    // the error goes on to the caller.
    q.Close();
    throw;
  }
  q.Close();
}

}  // namespace

// The untyped argument is what the layout registry's routine signature asks for; FormDoArgumento
// turns it into the form.
void ImprimeNotaSaidaCalvestra(void* formulario) { Imprime(FormDoArgumento(formulario)); }

void RegistraLayoutNotaSaidaCalvestra() {
  // The layout is registered under this text, so renaming the function alone does not change the
  // name it is registered by.
  RegistraLayoutImpressao("ImprimeNotaSaidaCalvestra", TipoImpressao::NotaSaida, &ImprimeNotaSaidaCalvestra);
}
