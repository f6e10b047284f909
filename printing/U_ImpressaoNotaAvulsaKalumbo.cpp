// The Kalumbo form and its two relatives as tables of one routine. A table
// gives the positions; the asterisk fill of a page that continues covers the
// same boxes as the totals, carrier and volumes.
#include "printing/U_ImpressaoNotaAvulsaKalumbo.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "printing/ExecucaoImpressao.h"
#include "printing/PaginasContinuadas.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsa.h"
#include "printing/U_ImpressaoNotaSaida.h"

using namespace nota_saida;
using nota_avulsa::NotaAvulsa;

namespace {

// Prints a stand-alone invoice whose item lines may run over several pages, with the differences
// between three forms held as data. An entry point picks a table of positions and hands it to
// Imprime, which asks the print dialog, decides whether a new number is drawn and opens the header
// query. Composicao then writes one invoice: header, items through PaginasContinuadas, whose
// callbacks close and reopen pages, then totals and carrier on the last page. The database update
// is returned as a closure and runs apart from the composing.
constexpr const char* kMoeda = "###,###,##0.00";

struct Pos {
  int l = 0, c = 0;
};

struct Forma {
  impressao::Pagina pagina{66, 96, print::TamanhoLPP::Seis, print::FonteTamanho::S12cpp};
  bool comFontes = true;        // ImpF [normal]/[comp12] where the form asks, Imp elsewhere
  bool saltaSeisZeros = true;   // a drawn number ending in 000000 is passed over
  bool ultimosSeis = true;      // a number of more than six digits prints its last six
  bool naturezaComCodigo = true;  // "code-description" cut to 25, else the description cut to 28
  bool propriedadePelaDescricao = false;  // a rural property's description and district as the address
  Pos xx, numero, natureza, codigoNatureza, nome, documento, emissao, endereco, bairro, cep, saida, hora, cidade,
      fone, uf, inscricao;
  // Item lines run from primeiraLinha for capacidade lines, and the line right after them takes
  // the carried total: 19 + 14 = 33 here, so the block is 19 to 32.
  int primeiraLinha = 19, capacidade = 14;
  int cCodigo = 1, cDescricao = 7, cSituacao = 51, cUnidade = 55, cQuantidade = 57, cPeso = 65, cUnitario = 72,
      cTotal = 83, cIcms = 94;
  const char* mascaraPeso = "#####.00";
  int lCorpo = 34;
  int lTotais1 = 41, lTotais2 = 43;
  std::array<int, 5> cTotais{8, 24, 50, 70, 82};
  Pos transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora, cidadeTransportadora,
      ufTransportadora, inscricaoTransportadora, volumes, especie, bruto, liquido;
  int corteCidadeTransportadora = 18;  // 0: whole
  Pos adicionais, rodape;
};

// The header query of the family with this form's columns: the client's name
// alone and, on Dranvik, the rural property's description and district.
using nota_avulsa::Substitui;

std::string SqlNota(const Forma& f, const nota_avulsa::Consultas& c) {
  // The replaced fragment has to match the shared query's text exactly, spaces included. The alias
  // NOME_CLIENTE stays, as Cabecalho reads the column by that name.
  std::string sql = Substitui(nota_avulsa::SqlNota(c), "EN.CODIGO_ENTIDADE || ' - ' || EN.NOME NOME_CLIENTE",
                              "EN.NOME NOME_CLIENTE");
  if (f.propriedadePelaDescricao) {
    // NVL keeps the client's own street and number when the property has no description; the
    // district below falls back the same way.
    sql = Substitui(sql, "ELSE PRP.ENDERECO || ' ' || PRP.NUMERO END ENDERECO_CLIENTE",
                    "ELSE NVL(PRP.DESCRICAO, EN.ENDERECO || ' ' || EN.NUMERO) END ENDERECO_CLIENTE");
    sql = Substitui(sql, "CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN EN.BAIRRO END BAIRRO_CLIENTE",
                    "CASE WHEN N.ID_PROPRIEDADE_RURAL IS NULL THEN EN.BAIRRO ELSE NVL(PRP.BAIRRO, EN.BAIRRO) END"
                    " BAIRRO_CLIENTE");
  }
  return sql;
}

// Writes one invoice to the printer. The table, the invoice and the printer are held by reference
// and must outlive it; the number comes in already decided by Imprime.
class Composicao {
 public:
  Composicao(const Forma& f, NotaAvulsa& n, double numero) : f_(f), n_(n), rd_(n.rd), numero_(numero) {}

  // The item loop may finish pages, so the totals, carrier and notes wait until it ends and land
  // on the last page.
  void Compoe() {
    Cabecalho();
    db::Query& itens = n_.Itens();
    impressao::Continuacao c;
    c.primeiraLinha = f_.primeiraLinha, c.capacidade = f_.capacidade;
    c.primeiraLinhaSeguinte = f_.primeiraLinha, c.capacidadeSeguinte = f_.capacidade;
    // First and following pages have the same block, so one line serves them: 33 on Kalumbo and
    // Kalumbo Norte (22 + 11), 34 on Dranvik (20 + 14).
    const int linhaTransportar = f_.primeiraLinha + f_.capacidade;
    c.aTransportar = [&](int, double total) {
      rd_.Imp(linhaTransportar, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total));
    };
    // Besides the struck boxes, a page that continues needs the invoice number at its foot, which
    // Inferior prints on the last page.
    c.asteriscos = [&](int) {
      Asteriscos();
      Numero(f_.rodape);
    };
    c.cabecalho = [&](int) { Cabecalho(); };
    // With nothing carried the line stays blank.
    c.deTransporte = [&](int, int linha, double total) {
      if (total > 0) rd_.Imp(linha, 10, "DE TRANSPORTE .....  " + Mascara(kMoeda, total));
    };
    impressao::PaginasContinuadas paginas(&rd_, c);
    ultima_ = 0;
    for (; !itens.Eof(); itens.Next()) {
      // May end the page first, running the callbacks above, so it has to come before any column
      // of this item is printed.
      const int linha = paginas.ProximaLinha();
      ultima_ = linha;
      // Numero turns a null into 0, so the null is tested here to leave the code blank.
      if (!itens.FieldByName("CODIGO_PRODUTO").IsNull())
        Item(linha, f_.cCodigo, RetRec(Mascara("#####", Numero(itens, "CODIGO_PRODUTO")), 5));
      Item(linha, f_.cSituacao, Campo(itens, "CODIGO_SITUACAO_TRIBUTARIA"));
      Item(linha, f_.cUnidade, Copia(Campo(itens, "CODIGO_UNIDADE_MEDIDA"), 1, 3));
      Item(linha, f_.cQuantidade, RetRec(Mascara("00#.###", Numero(itens, "QUANTIDADE")), 7));
      Item(linha, f_.cPeso, RetRec(Mascara(f_.mascaraPeso, Numero(itens, "PESO")), 6));
      Item(linha, f_.cUnitario, RetRec(Mascara("###,##0.00", Numero(itens, "VALOR_UNITARIO")), 8));
      Item(linha, f_.cTotal, RetRec(Mascara(kMoeda, Numero(itens, "VALOR_TOTAL")), 10));
      Item(linha, f_.cIcms, Mascara("#0", Numero(itens, "ICMS")));
      // Added after the item has its first line and before its description continues. A page break
      // ahead of the item carries the total without it; a break inside its description carries its
      // value too.
      paginas.Soma(Numero(itens, "VALOR_TOTAL"));
      // Five pieces of 40 at most. From column 7 a piece ends at column 46, clear of the tax
      // situation at 51, or 50 on Dranvik.
      const auto pecas = Pecas(JuntaLinhas(RemoveAcentosSimbolos(Campo(itens, "DESCRICAO"))), 40, 5);
      for (size_t i = 0; i < pecas.size(); ++i) {
        // The first piece shares the line of the values; a further one takes its own line and may
        // open a page. Inferior places the note by ultima_, so it has to follow.
        if (i > 0) ultima_ = paginas.ProximaLinha();
        Item(ultima_, f_.cDescricao, pecas[i]);
      }
    }
    Inferior();
  }

 private:
  static std::string Campo(db::Query& q, const char* c) {
    const db::Field& f = q.FieldByName(c);
    return f.IsNull() ? std::string() : f.AsString();
  }
  static double Numero(db::Query& q, const char* c) {
    const db::Field& f = q.FieldByName(c);
    return f.IsNull() ? 0.0 : f.AsFloat();
  }

  // Without comFontes the font argument is ignored and the text goes out in the page's own pitch.
  void Texto(const Pos& p, const std::string& t, print::TipoFonte fonte = print::normal) {
    if (f_.comFontes) rd_.ImpF(p.l, p.c, t, {fonte});
    else rd_.Imp(p.l, p.c, t);
  }
  void Item(int linha, int coluna, const std::string& t) { Texto({linha, coluna}, t, print::comp12); }

  // Kalumbo prints 1234567 as 234567 and 42 as 000042; its relatives, with ultimosSeis off, print
  // 1234567 whole. The cut is made on the text, so the number stored later is unaffected.
  void Numero(const Pos& p) {
    const std::string inteiro = db::FormatFloat("0", numero_);
    if (f_.ultimosSeis && inteiro.size() > 6) rd_.Imp(p.l, p.c, inteiro.substr(inteiro.size() - 6));
    else Texto(p, db::FormatFloat("000000", numero_));
  }

  // Runs for the first page and again for each one that follows, so it reads the header row and
  // leaves the item cursor alone.
  void Cabecalho() {
    Texto(f_.xx, "XX");
    Numero(f_.numero);
    const std::string codigo = n_.Texto("CODIGO_NATUREZA_OPERACAO");
    Texto(f_.natureza, f_.naturezaComCodigo ? Copia(codigo + "-" + n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25)
                                            : Copia(n_.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 28));
    Texto(f_.codigoNatureza, codigo);
    Texto(f_.nome, n_.Texto("NOME_CLIENTE"));
    // A firm's mask for "J", a person's otherwise: these forms have no foreign-client pattern.
    Texto(f_.documento, DocumentoCliente(n_.Texto("TIPO_PESSOA") == "J" ? "J" : "F", n_.Texto("CGC_CLIENTE")));
    Texto(f_.emissao, n_.Data("DATA_EMISSAO"));
    Texto(f_.endereco, n_.Texto("ENDERECO_CLIENTE"));
    Texto(f_.bairro, n_.Texto("BAIRRO_CLIENTE"));
    Texto(f_.cep, n_.Texto("CEP_CLIENTE"));
    Texto(f_.saida, n_.Data("DATA_SAIDA"));
    if (f_.hora.l > 0) rd_.Imp(f_.hora.l, f_.hora.c, db::FormatDateTime("hh:nn", DataHoraServidor()));
    Texto(f_.cidade, n_.Texto("CIDADE_CLIENTE"));
    Texto(f_.fone, n_.Texto("FONE_CLIENTE"));
    Texto(f_.uf, n_.Texto("UF_CLIENTE"));
    Texto(f_.inscricao, Inscricao());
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

  // Takes the positions from the fields Inferior prints at, so moving a box in a table moves its
  // fill with it; a box added to Inferior needs its own mark here.
  void Asteriscos() {
    for (int l : {f_.lTotais1, f_.lTotais2})
      for (int c : f_.cTotais) rd_.Imp(l, c, "******");
    const auto a = [&](const Pos& p, int n) { rd_.Imp(p.l, p.c, std::string(static_cast<size_t>(n), '*')); };
    a(f_.transportadora, 16), a(f_.tipoFrete, 2), a(f_.placa, 8), a(f_.cgcTransportadora, 8);
    a(f_.enderecoTransportadora, 16), a(f_.cidadeTransportadora, 16), a(f_.ufTransportadora, 3),
        a(f_.inscricaoTransportadora, 9);
    a(f_.volumes, 3), a(f_.especie, 5), a(f_.bruto, 7), a(f_.liquido, 7);
  }

  void Inferior() {
    // The note never overwrites the last item line.
    int linha = std::max(f_.lCorpo, ultima_ + 1);
    for (const auto& p : Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_CORPO")), 90, 4)) rd_.Imp(linha++, 7, p);
    const auto total = [&](int l, int i, const std::string& t) { Texto({l, f_.cTotais[static_cast<size_t>(i)]}, t); };
    const auto moeda = [&](const char* c) { return Mascara(kMoeda, n_.Valor(c)); };
    total(f_.lTotais1, 0, moeda("BASE_ICMS")), total(f_.lTotais1, 1, moeda("IMPOSTO_ICMS"));
    // The 0,00 boxes are literals: the third and fourth of this row and the second of the next
    // read no column.
    total(f_.lTotais1, 2, "0,00"), total(f_.lTotais1, 3, "0,00"), total(f_.lTotais1, 4, moeda("TOTAL_PRODUTOS"));
    total(f_.lTotais2, 0, moeda("FRETE")), total(f_.lTotais2, 1, "0,00");
    total(f_.lTotais2, 2, moeda("DESPESAS_ACESSORIAS")), total(f_.lTotais2, 3, moeda("VALOR_TOTAL_IPI"));
    total(f_.lTotais2, 4, moeda("VALOR_TOTAL"));
    Texto(f_.transportadora, n_.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    Texto(f_.tipoFrete, n_.Texto("TIPO_FRETE"));
    Texto(f_.placa, n_.Texto("PLACA_VEICULO"));
    Texto(f_.cgcTransportadora, n_.Texto("CGC_TRANSPORTADORA"));
    Texto(f_.enderecoTransportadora, n_.Texto("ENDERECO_TRANSPORTADORA"));
    const std::string cidade = n_.Texto("CIDADE_TRANSPORTADORA");
    // Eighteen characters from column 48 end at 65, before the state at 71; the relatives set the
    // cut to 0.
    Texto(f_.cidadeTransportadora,
          f_.corteCidadeTransportadora ? Copia(cidade, 1, f_.corteCidadeTransportadora) : cidade);
    Texto(f_.ufTransportadora, n_.Texto("UF_TRANSPORTADORA"));
    Texto(f_.inscricaoTransportadora, n_.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    Texto(f_.volumes, n_.Texto("QUANTIDADE_VOLUMES"));
    Texto(f_.especie, n_.Texto("ESPECIE_VOLUMES"));
    Texto(f_.bruto, Mascara("###.000", n_.Valor("PESO_BRUTO")));
    Texto(f_.liquido, Mascara("###.000", n_.Valor("PESO_LIQUIDO")));
    linha = f_.adicionais.l;
    if (!n_.Nulo("OBSERVACOES_ADICIONAIS"))
      for (const auto& p : Pecas(JuntaLinhas(n_.Texto("OBSERVACOES_ADICIONAIS")), 42, 4)) Item(linha++, f_.adicionais.c, p);
    Numero(f_.rodape);
  }

  const Forma& f_;
  NotaAvulsa& n_;
  print::ImpressoraMatricial& rd_;
  double numero_;
  int ultima_ = 0;  // the last item line printed
};

// Shared body of the three entry points. impressora must really point to an ImpressoraMatricial,
// as the cast checks nothing; dono serves to find the screen.
void Imprime(void* dono, void* impressora, const Forma& f) {
  print::ImpressoraMatricial& rd = *static_cast<print::ImpressoraMatricial*>(impressora);
  db::Database& banco = DataModule_Library->Database1;
  TF_Nota_Avulsa* tela = TelaNotaAvulsaDoDono(dono);
  nota_avulsa::Consultas consultas;
  consultas.unidadeDaLinha = true;
  // Whatever its company row: no company table, no exit time, no substitution ICMS.
  consultas.semEmpresa = true;
  consultas.semHoraNemSubstituicao = true;
  impressao::Execucao e;
  e.pagina = f.pagina;
  e.setup = false;
  // Nothing is read before the clerk confirms the screen's print dialog.
  if (tela && tela->PrintDialog1) {
    // A cancelled dialog returns before the configuration, the queries or the number sequence are
    // touched. With no screen or no dialog, printing goes ahead without asking.
    if (!tela->PrintDialog1->Execute()) return;
    impressao::AplicaDialogoImpressao(*tela->PrintDialog1, rd);
  }
  const db::Value controle = LeConfiguracao("controla_formulario");
  // Numbers are drawn when the setting exists and is 0; a missing setting counts as form control
  // on.
  const bool sorteia = !controle.IsNull() && controle.AsFloat() == 0;
  impressao::Numeracao numeracao(banco);
  numeracao.saltaSeisZeros = f.saltaSeisZeros;
  // e keeps a pointer, so numeracao is declared outside this test and lives until Executa returns.
  if (sorteia) e.numeracao = &numeracao;
  db::Query q(&banco);
  q.SQL().SetText(SqlNota(f, consultas));
  q.Open();
  impressao::Executa(rd, banco, q, e, [&]() -> impressao::Gravacao {
    // Gets the same options the header query was built from, so that what it expects matches the
    // columns selected.
    NotaAvulsa n(rd, q, consultas);
    const bool reimpressao = n.Reimpressao();
    const double empresa = n.Valor("CODIGO_EMPRESA");
    // With the form control on, or on a reprint, the invoice's stored number.
    const double numero = !reimpressao && sorteia ? numeracao.Proximo(empresa) : n.Numero();
    Composicao(f, n, numero).Compoe();
    // A reprint drew no number above and has nothing to store, so it returns an empty write-back.
    if (reimpressao) return {};
    // Read now and captured by value below, because the write-back runs after this callback has
    // returned and its locals are gone.
    const double chave = q.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    return [chave, numero, empresa](db::Connection& c) {
      c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET NOTA_SAIDA = :nota WHERE SEQUENCIAL_NOTA_SAIDA = :chave",
                    {{"nota", numero}, {"chave", chave}});
      nota_avulsa::GravaNotaImpressa(c, chave, numero, empresa);
    };
  });
  q.Close();
}

// Parente starts from this table, so a position changed here also moves on a relative that does
// not set it, such as the foot number of Kalumbo Norte.
Forma Kalumbo() {
  Forma f;
  f.xx = {3, 60}, f.numero = {3, 86}, f.natureza = {8, 2}, f.codigoNatureza = {8, 30};
  f.nome = {11, 2}, f.documento = {11, 62}, f.emissao = {11, 85};
  f.endereco = {13, 2}, f.bairro = {13, 53}, f.cep = {13, 73}, f.saida = {13, 85}, f.hora = {14, 86};
  f.cidade = {15, 2}, f.fone = {15, 38}, f.uf = {15, 57}, f.inscricao = {15, 62};
  f.transportadora = {46, 2}, f.tipoFrete = {46, 56}, f.placa = {46, 59}, f.cgcTransportadora = {46, 75};
  f.enderecoTransportadora = {48, 2}, f.cidadeTransportadora = {48, 48}, f.ufTransportadora = {48, 71},
  f.inscricaoTransportadora = {48, 75};
  f.volumes = {50, 10}, f.especie = {50, 20}, f.bruto = {50, 67}, f.liquido = {50, 84};
  f.adicionais = {53, 1}, f.rodape = {61, 86};
  return f;
}

// Everything in the default pitch, seven-digit numbers printed whole.
Forma Parente() {
  Forma f = Kalumbo();
  f.pagina.colunas = 166;
  f.comFontes = false, f.saltaSeisZeros = false, f.ultimosSeis = false, f.naturezaComCodigo = false;
  f.corteCidadeTransportadora = 0;
  return f;
}

Forma KalumboNorte() {
  Forma f = Parente();
  f.xx = {2, 61}, f.numero = {2, 88}, f.natureza = {7, 2}, f.codigoNatureza = {7, 31};
  f.nome = {10, 2}, f.documento = {10, 62}, f.emissao = {10, 86};
  f.endereco = {12, 2}, f.bairro = {12, 53}, f.cep = {12, 73}, f.saida = {12, 86};
  f.cidade = {14, 2}, f.fone = {14, 37}, f.uf = {14, 57}, f.inscricao = {14, 62}, f.hora = {14, 86};
  f.primeiraLinha = 22, f.capacidade = 11;
  f.lTotais1 = 40, f.lTotais2 = 42, f.cTotais = {14, 30, 55, 70, 82};
  f.transportadora = {45, 4}, f.tipoFrete = {45, 57}, f.placa = {45, 59}, f.cgcTransportadora = {45, 75};
  f.enderecoTransportadora = {47, 4}, f.cidadeTransportadora = {47, 48}, f.ufTransportadora = {47, 70},
  f.inscricaoTransportadora = {47, 75};
  f.volumes = {49, 10}, f.especie = {49, 20}, f.bruto = {49, 67}, f.liquido = {49, 84};
  f.adicionais = {53, 2};
  return f;
}

Forma Dranvik() {
  Forma f = Parente();
  f.propriedadePelaDescricao = true;
  f.xx = {4, 60}, f.numero = {4, 86}, f.natureza = {9, 2}, f.codigoNatureza = {9, 30};
  f.nome = {12, 2}, f.documento = {12, 62}, f.emissao = {12, 86};
  f.endereco = {14, 2}, f.bairro = {14, 52}, f.cep = {14, 73}, f.saida = {14, 86}, f.hora = {};
  f.cidade = {16, 2}, f.fone = {16, 37}, f.uf = {16, 56}, f.inscricao = {16, 62};
  f.primeiraLinha = 20;
  f.cSituacao = 50, f.cUnidade = 54, f.cQuantidade = 56, f.cPeso = 64;
  f.mascaraPeso = "#####.0";
  f.lCorpo = 33;
  f.lTotais1 = 42, f.lTotais2 = 44;
  f.transportadora = {47, 4}, f.tipoFrete = {47, 55}, f.placa = {47, 59}, f.cgcTransportadora = {47, 75};
  f.enderecoTransportadora = {49, 4}, f.cidadeTransportadora = {49, 48}, f.ufTransportadora = {49, 70},
  f.inscricaoTransportadora = {49, 75};
  f.volumes = {51, 10}, f.especie = {51, 20}, f.bruto = {51, 67}, f.liquido = {51, 84};
  f.adicionais = {54, 1}, f.rodape = {63, 86};
  return f;
}

}  // namespace

void ImprimeNotaAvulsaKalumbo(void* dono, void* impressora) {
  // Built on the first call and kept until the program ends, so Imprime and Composicao can hold it
  // by reference.
  static const Forma f = Kalumbo();
  Imprime(dono, impressora, f);
}
void ImprimeNotaAvulsaKalumboNorte(void* dono, void* impressora) {
  static const Forma f = KalumboNorte();
  Imprime(dono, impressora, f);
}
void ImprimeNotaAvulsaDranvik(void* dono, void* impressora) {
  static const Forma f = Dranvik();
  Imprime(dono, impressora, f);
}

void RegistraLayoutsNotaAvulsaKalumbo() {
  // A routine added here must take the same two void pointers to fit the table.
  const std::pair<const char*, void (*)(void*, void*)> layouts[] = {
      {"ImprimeNotaAvulsaKalumbo", &ImprimeNotaAvulsaKalumbo},
      {"ImprimeNotaAvulsaKalumboNorte", &ImprimeNotaAvulsaKalumboNorte},
      {"ImprimeNotaAvulsaDranvik", &ImprimeNotaAvulsaDranvik},
  };
  for (const auto& [nome, rotina] : layouts)
    RegistraLayoutImpressao(nome, TipoImpressao::NotaAvulsa, LayoutImpressao2(rotina));
}
