/*
 * Decides whether fiscal numbers, bank slips, weighings and order categories may be used, and
 * words the reason when they may not. The format checks work on their arguments alone, while the
 * others query through Sessao(), so the library data module must exist before they are called. A
 * refusal travels as a return value, as returned text, through the replaceable
 * CaixaMensagemChecagens, or, for the CT-e permission, as a dialog followed by an abort. Slip
 * printing narrows step by step: an invoice is reduced to one title per species and account, each
 * title is resolved to its account, then the homologation and the electronic invoice are checked.
 */
#include "foundation/U_TALVO_Checks.h"

#include <QtGlobal>
#include <cmath>
#include <cstdio>

#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DbError.h"
#include "platform/sys/InscricaoEstadual.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

// A std::function rather than a plain function, so a host can assign another handler. The checks
// below call it without testing it for empty, and calling an empty std::function throws
// std::bad_function_call.
std::function<void(const std::string&, const std::string&, TIconeMensagem)> CaixaMensagemChecagens =
    [](const std::string& texto, const std::string& titulo, TIconeMensagem icone) {
      // Before the application object exists there is no window to own a box, so the text goes to
      // the log and the check still returns its result normally.
      if (!Application) {
        qWarning("%s: %s", titulo.c_str(), texto.c_str());
        return;
      }
      // Indexed by the numeric value of TIconeMensagem, so the order here must stay Aviso, Erro,
      // Informacao. A new enumerator needs its entry here too, or the index runs past the array.
      const unsigned icones[] = {ui::MB_ICONWARNING, ui::MB_ICONERROR, ui::MB_ICONINFORMATION};
      Application->MessageBox(texto, titulo, ui::MB_OK | icones[static_cast<int>(icone)]);
    };

namespace {

// Ends each line of the multi-line texts built here. Callers receive it as part of the returned
// text, so a non-empty result usually ends with it.
const char* const kQuebra = "\r\n";

// Looks the session up on each call instead of caching it, so the checks follow whatever
// connection the data module holds at that moment.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// StrToInt: text that is not a whole number is a conversion error.
int64_t ComoInteiro(const std::string& s) {
  // One leading sign is skipped. An empty text or a lone sign leaves no digit to read and is
  // refused just below.
  size_t i = 0;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
  if (i >= s.size()) throw db::ConversionError("'" + s + "' não é um número inteiro válido");
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') throw db::ConversionError("'" + s + "' não é um número inteiro válido");
  // Only a sign and digits reach this point, so stoll can fail on size alone, with
  // std::out_of_range rather than ConversionError. The callers here pass at most nine characters,
  // which fit easily.
  return std::stoll(s);
}

// Keeps the last two digits, zero padded, to match the two-character date fields of the access
// key: year 2024 gives "24" and month 3 gives "03".
std::string DoisDigitos(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v % 100);
  return b;
}

// The digits of the text read as a number and written with `largura` digits.
std::string DigitosComoNumero(const std::string& texto, size_t largura) {
  // Works on text instead of an integer type, so the length of the number is no limit. Leading
  // zeros are dropped and then put back up to the width: "0012" with width 11 becomes
  // "00000000012". A number longer than the width is returned whole, not cut, and a text without
  // digits raises the conversion error.
  std::string d = SomenteNumeros(texto);
  if (d.empty()) throw db::ConversionError("'' não é um número inteiro válido");
  // An all-zero text has no first non-zero digit. It is reduced to a single "0", which the padding
  // then widens again.
  const size_t primeiro = d.find_first_not_of('0');
  d = primeiro == std::string::npos ? "0" : d.substr(primeiro);
  return d.size() >= largura ? d : std::string(largura - d.size(), '0') + d;
}

}  // namespace

bool CnpjValido(const std::string& cnpj) {
  // The text goes to the database as typed, mask included, and an answer other than "N" counts as
  // valid. The placeholder comparison is on the exact masked text.
  const db::Value valido =
      Sessao().QueryValue("select /*PRG#4370*/ talvo_mat.cnpj(:cnpj) \"valido\" from dual", {{"cnpj", cnpj}});
  return valido.AsString() != "N" && cnpj != "99.999.999/9999-99";
}

namespace {
// The digits of a CPF text, or "" when anything but digits, points, a dash
// and blanks is in it or the count is not eleven.
std::string DigitosCpf(const std::string& cpf) {
  // The empty result is the one failure signal for both a foreign character and a wrong count, so
  // callers must test for it before indexing the digits.
  std::string d;
  for (char c : cpf) {
    if (c >= '0' && c <= '9')
      d.push_back(c);
    else if (c != '.' && c != '-' && c != ' ')
      return {};
  }
  return d.size() == 11 ? d : std::string();
}
}  // namespace

bool CpfDigitosCorretos(const std::string& cpf) {
  const std::string d = DigitosCpf(cpf);
  if (d.empty()) return false;
  // The first pass checks the tenth digit from the nine before it, the second the eleventh from
  // the ten before it. Weights run from n + 1 down to 2. For 111.444.777-35 the first sum is 162,
  // remainder 8, digit 11 - 8 = 3; the second sum is 204, remainder 6, digit 5.
  for (int n = 9; n <= 10; ++n) {
    int soma = 0;
    for (int i = 0; i < n; ++i) soma += (d[static_cast<size_t>(i)] - '0') * (n + 1 - i);
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both map to 0.
    const int digito = resto < 2 ? 0 : 11 - resto;
    if (d[static_cast<size_t>(n)] - '0' != digito) return false;
  }
  return true;
}

bool CpfDigitosRepetidos(const std::string& cpf) {
  const std::string d = DigitosCpf(cpf);
  // The empty test comes first because d[0] is compared next. A malformed CPF therefore reads as
  // not repeated, which is why CpfValido also needs the check digits to be right.
  return !d.empty() && d.find_first_not_of(d[0]) == std::string::npos;
}

bool CpfValido(const std::string& cpf) { return CpfDigitosCorretos(cpf) && !CpfDigitosRepetidos(cpf); }

std::string FormataCnpj(std::string& cnpj) {
  // The padding guarantees at least 14 characters, so no substr below starts past the end. The
  // argument is overwritten only after the conversion succeeded: when it raises, the caller's text
  // is unchanged. Digits beyond the fourteenth would land after the dash.
  const std::string d = DigitosComoNumero(cnpj, 14);
  cnpj = d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12);
  return cnpj;
}

std::string FormataCpf(std::string& cpf) {
  // Same scheme as FormataCnpj with eleven digits: "12" becomes "000.000.000-12".
  const std::string d = DigitosComoNumero(cpf, 11);
  cpf = d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9);
  return cpf;
}

int ValidaInscricaoEstadual(const std::string& inscricao, const std::string& uf) {
  // Compared exactly, in upper case and without trimming. Any other spelling goes on to the
  // state's check as an ordinary number.
  if (inscricao == "ISENTO") return 0;
  std::string semPontos;
  for (char c : inscricao)
    if (c != '.') semPontos.push_back(c);
  // Our own linked check: nothing is loaded from the library search path.
  return sys::ConsisteInscricaoEstadual(semPontos, uf);
}

// Accepts ASCII letters, digits, underscore, dash and point. An empty text passes, so a caller
// that needs content must test for it, as EmailValido does for the local part.
bool IdentificadorValido(const std::string& texto) {
  for (char c : texto) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool EmailValido(const std::string& email) {
  // The address is optional: blank text is accepted, and only filled-in text is checked.
  if (RetiraEspacos(email).empty()) return true;
  const size_t arroba = email.find('@');
  if (arroba == std::string::npos) return false;
  // Splits at the first "@". A second one stays in the domain, where IdentificadorValido refuses
  // it.
  const std::string local = email.substr(0, arroba);
  const std::string dominio = email.substr(arroba + 1);
  // The minimum of five characters also keeps the unsigned dominio.size() - 2 below from wrapping
  // around.
  if (local.empty() || dominio.size() < 5) return false;
  const size_t ponto = dominio.find('.');  // 0-based; its 1-based position must be <= length - 2
  // Asks for at least two characters after the first point: in "ab.co" position 3 is within 5 - 2
  // = 3 and passes, in "abc.d" position 4 is not.
  if (ponto == std::string::npos || ponto + 1 > dominio.size() - 2) return false;
  return IdentificadorValido(local) && IdentificadorValido(dominio);
}

std::string ValidaChaveAcesso(const std::string& chaveTexto, int codigoUf, const std::string& documentoContraparte,
                              const std::string& documentoEmpresa, int numero, int serie, int modelo,
                              db::TDateTime dataEmissao) {
  // The length is counted in characters, not UTF-8 bytes, so an accented letter counts once.
  const std::u32string u = ParaU32(chaveTexto);
  if (u.size() != 44) return std::string("Chave de Acesso deve possuir 44 dígitos") + kQuebra;
  // Positions are characters; anything outside ASCII cannot be a digit.
  std::string chave;
  // One byte per character keeps the fixed offsets used below aligned with the typed positions.
  for (char32_t c : u) chave.push_back(c < 0x80 ? static_cast<char>(c) : '?');

  // The last character is the check digit of the 43 before it. A key that fails here is reported
  // alone, since comparing its fields with the invoice would mean nothing.
  if (Modulo11(chave.substr(0, 43), 9, false) != chave.substr(43, 1))
    return std::string("Chave de Acesso Inválida!") + kQuebra;
  // Without a counterpart document only the length and check digit are verified; no field is
  // compared with the invoice.
  if (documentoContraparte.empty()) return "";

  // The key has a 14-character document field, so an eleven-digit CPF gets three zeros in front
  // before the comparison.
  auto preenche14 = [](const std::string& s) { return s.size() >= 14 ? s : std::string(14 - s.size(), '0') + s; };
  const db::DateParts data = db::DecodeDateTime(dataEmissao);
  std::string linhas;
  auto linha = [&](const char* texto) { linhas += std::string(texto) + kQuebra; };

  // Zero-based fields read from here on: state 0-1, year 2-3, month 4-5, document 6-19, model
  // 20-21, series 22-24, number 25-33. Numeric fields are compared as integers so that zero
  // padding does not matter: "000001234" equals 1234. A letter in one of them raises
  // db::ConversionError instead of adding a line.
  if (ComoInteiro(chave.substr(0, 2)) != codigoUf) linha("   Estado inválido");
  if (chave.substr(4, 2) != DoisDigitos(data.month)) linha("   Mês Inválido");
  if (chave.substr(2, 2) != DoisDigitos(data.year)) linha("   Ano Inválido");

  const std::string documentoChave = chave.substr(6, 14);
  if (documentoChave != preenche14(documentoContraparte)) {
    // The key may carry the document of either party, so a line is added only when it matches
    // neither. With an empty documentoEmpresa there is no second party to compare and no line is
    // added.
    const bool empresaDifere = !documentoEmpresa.empty() && documentoChave != preenche14(documentoEmpresa);
    // Series 890 to 899 are the tax authority's own issues for a taxpayer: any document may appear.
    bool serieAvulsa = false;
    try {
      const int64_t s = ComoInteiro(chave.substr(22, 3));
      serieAvulsa = s >= 890 && s <= 899;
    } catch (const db::ConversionError&) {
      serieAvulsa = false;
    }
    if (empresaDifere && !serieAvulsa) linha("   CNPJ/CPF inválido");
  }
  if (ComoInteiro(chave.substr(20, 2)) != modelo) linha("   Modelo inválido");
  if (ComoInteiro(chave.substr(22, 3)) != serie) linha("   Série inválida");
  if (ComoInteiro(chave.substr(25, 9)) != numero) linha("   Número inválido");

  if (linhas.empty()) return "";
  return std::string("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kQuebra + linhas +
         "Por Favor Corrija a Informação e Tente Novamente!";
}

bool BoletoHomologado(const std::string& conta, bool mostraMensagem, double especieCobranca, double contaCorrente) {
  // The row itself releases printing; its HOMOLOGADO flag only travels with the slip data.
  const db::Value homologacoes = Sessao().QueryValue(
      "select count(*) from talvo_fin.homologacao_boleto "
      " where id_especie_cobranca = :id_especie_cobranca "
      "   and sequencial_conta_corrente = :sequencial_conta_corrente ",
      {{"id_especie_cobranca", especieCobranca}, {"sequencial_conta_corrente", contaCorrente}});
  // The count makes a missing row an ordinary zero, so an unknown pair is refused like any other
  // pair without homologation.
  const bool liberado = homologacoes.AsInteger() > 0;
  if (!liberado && mostraMensagem) {
    char especie[32];
    // The species arrives as a double, so it is rounded to a whole number before being padded to
    // five digits: 12 shows as "00012".
    std::snprintf(especie, sizeof especie, "%05lld", static_cast<long long>(std::llround(especieCobranca)));
    CaixaMensagemChecagens("ATENÇÃO: Não está homologada a impressão de boleto para a conta " + conta +
                               ", espécie de cobrança " + especie +
                               "  e não será possível a emissão do boleto, por favor, contacte o administrador do "
                               "sistema!",
                           ".:: Advertência ::.", TIconeMensagem::Aviso);
  }
  return liberado;
}

bool PodeImprimirBoleto(const std::string& /*origem*/, double sequencialTituloReceber) {
  db::Connection& s = Sessao();
  const db::Params titulo{{"sequencial_titulo_receber", sequencialTituloReceber}};

  // Copied out of the row so that the statement can be closed at the end of the block, before the
  // next queries run on the same session.
  double especie = 0, contaCorrente = 0;
  std::string numeroConta;
  {
    db::Statement conta = s.Prepare(
        "select t.id_especie_cobranca, "
        "       NVL(t.seq_conta_correspondente, NVL(t.sequencial_conta_corrente, b.sequencial_conta_corrente)) conta, "
        "       cc.numero_conta || '-' || cc.digito numero_conta "
        "  from talvo_fin.titulo_receber t "
        "  join talvo_fin.banco b on b.codigo_banco = t.codigo_banco "
        "  join talvo_fin.conta_corrente cc "
        "    on cc.sequencial_conta_corrente = "
        "       NVL(t.seq_conta_correspondente, NVL(t.sequencial_conta_corrente, b.sequencial_conta_corrente)) "
        " where t.sequencial_titulo_receber = :sequencial_titulo_receber");
    conta.BindAll(titulo);
    // The inner joins mean that a title whose bank or effective account is not on file also yields
    // no row, and is refused here without a message.
    if (!conta.Step()) return false;
    especie = conta.Column(0).AsFloat();
    contaCorrente = conta.Column(1).AsFloat();
    numeroConta = conta.Column(2).AsString();
  }
  // Asks for the message, so the user has already been told the reason when this returns false.
  if (!BoletoHomologado(numeroConta, true, especie, contaCorrente)) return false;

  db::Statement nfe = s.Prepare(
      "select nf.situacao, nf.forma_emissao "
      "  from talvo_fin.titulo_receber t "
      "  join talvo_fin.relacionamento_titulo_receber rt "
      "    on rt.sequencial_titulo_receber = t.sequencial_titulo_receber "
      "  join talvo_mat.nota_saida ns on ns.sequencial_nota_saida = rt.sequencial_nota_saida "
      "  join talvo_nfe.nota_fiscal nf on nf.id_nota_fiscal = ns.id_nota_fiscal "
      " where t.sequencial_titulo_receber = :sequencial_titulo_receber");
  nfe.BindAll(titulo);
  if (!nfe.Step()) return true;  // no electronic document: nothing to wait for
  // Authorised, or issued in contingency (its slip may go out before the authority answers).
  if (nfe.Column(0).AsString() == "A" || nfe.Column(1).AsInteger() != 1) return true;
  CaixaMensagemChecagens("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !",
                         ".:: Advertência ::.", TIconeMensagem::Aviso);
  return false;
}

bool PodeImprimirBoletosNota(double sequencialNotaSaida) {
  // The titles are collected first and the cursor is closed before PodeImprimirBoleto runs its own
  // queries. Homologation depends on species and effective account, so the smallest title can
  // stand for its group; the account expression must stay the same as in PodeImprimirBoleto.
  std::vector<double> titulos;
  {
    db::Statement grupos = Sessao().Prepare(
        "select /*PRG#4405*/ min(t.sequencial_titulo_receber) sequencial_titulo_receber "
        "  from talvo_fin.relacionamento_titulo_receber rt "
        "  join talvo_fin.titulo_receber t on t.sequencial_titulo_receber = rt.sequencial_titulo_receber "
        "  left join talvo_fin.banco b on b.codigo_banco = t.codigo_banco "
        " where rt.sequencial_nota_saida in (:sequencial_nota_saida) "
        " group by t.id_especie_cobranca, "
        "       NVL(t.seq_conta_correspondente, NVL(t.sequencial_conta_corrente, b.sequencial_conta_corrente)) "
        " order by 1");
    grupos.BindAll({{"sequencial_nota_saida", sequencialNotaSaida}});
    while (grupos.Step()) titulos.push_back(grupos.Column(0).AsFloat());
  }
  bool todos = true;
  // The call stands to the left of && on purpose: the other way round, the first refusal would
  // skip the remaining groups and their messages.
  for (double titulo : titulos) todos = PodeImprimirBoleto("", titulo) && todos;
  return todos;
}

void VerificaPermissaoCTe() {
  const db::Value permitido = Sessao().QueryValue(
      "Select nvl(cte_permitir_faturar,1) cte_permitir_faturar "
      "  from talvo_rh.funcionario "
      " where username = TRIM(User) ");
  // No employee row reads as 0: the permission must be granted to someone on file.
  if (permitido.IsNull() || permitido.AsInteger() == 0) {
    ui::MessageDlg("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                   "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!",
                   ui::mtWarning, ui::mbOK);
    // Leaves by the silent abort, so the statements after the call in the caller do not run.
    ui::Abort();
  }
}

bool CategoriaPedidoAtiva(double categoria) {
  if (categoria == 0) return true;
  db::Statement q = Sessao().Prepare(
      " Select Ativa "
      "   from talvo_ven.categoria_pedido "
      "  where sequencial_categoria_pedido = :sequencial_categoria_pedido");
  q.BindAll({{"sequencial_categoria_pedido", categoria}});
  if (!q.Step()) {
    CaixaMensagemChecagens("Categoria não cadastrada!", "Atenção", TIconeMensagem::Aviso);
    return false;
  }
  if (q.Column(0).AsInteger() == 0) {
    CaixaMensagemChecagens("Atenção! Esta categoria está desativada!", "Atenção", TIconeMensagem::Erro);
    return false;
  }
  return true;
}

std::string ValidaPesagemRomaneio(std::string& erros, double romaneio, double pesagem) {
  // Cleared first because the lines below append, and a caller may reuse the same string.
  erros.clear();
  db::Connection& s = Sessao();
  const db::Params chave{{"id_pesagem", pesagem}};

  // Asked separately, so that an unknown number and a weighing that is too old, which both give no
  // row in the dated query below, get different messages.
  if (s.QueryValue("select count(*) from talvo_pec.pesagem where id_pesagem = :id_pesagem", chave).AsInteger() == 0) {
    erros = std::string("A Pesagem informada não está cadastrada!") + kQuebra;
    return erros;
  }

  // The left joins keep the weighing when its category or company parameters are missing; NVL then
  // reads those flags as 0, which turns the single-load-list rule and the category check on.
  db::Statement q = s.Prepare(
      "select NVL(p.cancelado, 0) cancelado, NVL(p.tara, 0) tara, "
      "       NVL(c.confere_faturamento, 0) confere_faturamento, "
      "       NVL(pr.permite_pesagem_mult_romaneio, 0) permite_pesagem_mult_romaneio, "
      "       NVL(pr.desabilitar_pesagem_balancao, 0) desabilitar_pesagem_balancao "
      "  from talvo_pec.pesagem p "
      "  left join talvo_pec.categoria_pesagem c on c.id_categoria_pesagem = p.id_categoria_pesagem "
      "  left join talvo_ven.parametros pr on pr.codigo_empresa = p.codigo_empresa "
      " where p.id_pesagem = :id_pesagem "
      "   and p.data_criacao BETWEEN :inicio AND :fim ");
  // trunc(SYSDATE) - 3 to trunc(SYSDATE) on the server's clock.
  const double hoje = std::floor(s.SysDate());
  q.BindAll({{"id_pesagem", pesagem}, {"inicio", hoje - 3}, {"fim", hoje}});
  if (!q.Step()) {
    erros = std::string("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova "
                        "pesagem!") +
            kQuebra;
    return erros;
  }
  const bool cancelada = q.Column(0).AsFloat() == 1;
  const double tara = q.Column(1).AsFloat();
  const double confereFaturamento = q.Column(2).AsFloat();
  const double permiteMultiplos = q.Column(3).AsFloat();
  const double desabilitarBalancao = q.Column(4).AsFloat();

  if (cancelada) erros += std::string("Esta Pesagem está cancelada!") + kQuebra;

  // Looks for another load list holding this weighing. The two "not exists" parts depend on the
  // given load list, not on r: if one of its children, or its master, already has the weighing,
  // the query finds nothing. Otherwise min gives the lowest-numbered holder, or null when there is
  // none.
  if (permiteMultiplos == 0) {
    // Master and children of one group share the truck, and so the weighing.
    const db::Value outro = s.QueryValue(
        "select min(r.sequencial_romaneio) from talvo_ven.romaneio r "
        " where r.id_pesagem = :id_pesagem "
        "   and r.sequencial_romaneio <> :sequencial_romaneio "
        "   and not exists (select 1 from talvo_ven.romaneio f "
        "                    where f.sequencial_romaneio_mestre = :sequencial_romaneio "
        "                      and f.id_pesagem = :id_pesagem) "
        "   and not exists (select 1 from talvo_ven.romaneio e "
        "                     join talvo_ven.romaneio m on m.sequencial_romaneio = e.sequencial_romaneio_mestre "
        "                    where e.sequencial_romaneio = :sequencial_romaneio "
        "                      and m.id_pesagem = :id_pesagem)",
        {{"id_pesagem", pesagem}, {"sequencial_romaneio", romaneio}});
    if (!outro.IsNull()) {
      erros += "A Pesagem informada já está relacionada ao Romaneio: " + db::FormatNumber(outro.AsFloat()) +
               ". Verifique!" + kQuebra;
      // Returns with a cancellation line already gathered, but without going on to the tare and
      // category checks.
      return erros;
    }
  }

  if (tara == 0) erros += std::string("Esta Pesagem não possui a tara informada!") + kQuebra;
  // Either setting is enough to pass: the category takes part in the invoicing check, or the
  // company's parameters switch the weighbridge rule off.
  if (confereFaturamento == 0 && desabilitarBalancao == 0)
    erros +=
        "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! "
        "Verifique!";
  return erros;
}
